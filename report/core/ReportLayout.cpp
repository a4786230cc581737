/*
 * Collects the main body and every sub-report body reachable through items, and searches items and
 * bands by name across all of them.
 */
#include "report/core/ReportLayout.h"

namespace qarvel::report {

namespace {

// Pre-order: a body comes before the sub-report bodies nested in it.
void collectBodies(ReportBody& body, std::vector<ReportBody*>& out) {
    out.push_back(&body);
    body.forEachItem([&](Item& item) {
        if (item.kind == ItemKind::SubReport && item.subReport)
            collectBodies(*item.subReport, out);
    });
}

} // namespace

std::vector<ReportBody*> ReportLayout::bodies() {
    std::vector<ReportBody*> out;
    collectBodies(body, out);
    return out;
}

std::vector<const ReportBody*> ReportLayout::bodies() const {
    std::vector<const ReportBody*> out;
    // Reuses the non-const collection; the pointers are only exposed as const.
    for (ReportBody* body : const_cast<ReportLayout*>(this)->bodies())
        out.push_back(body);
    return out;
}

// Returns the first match in body order. The visitor still walks the rest of that body but ignores
// later matches, and the remaining bodies are skipped.
Item* ReportLayout::findItem(const QString& name) {
    Item* found = nullptr;
    for (ReportBody* body : bodies()) {
        body->forEachItem([&](Item& item) {
            if (!found && item.name == name)
                found = &item;
        });
        if (found)
            return found;
    }
    return nullptr;
}

const Item* ReportLayout::findItem(const QString& name) const {
    return const_cast<ReportLayout*>(this)->findItem(name);
}

Band* ReportLayout::findBand(const QString& name) {
    // Returns the first band of that name, searching the bodies in the order bodies() lists them.
    for (ReportBody* body : bodies()) {
        for (Band& band : body->bands) {
            if (band.name == name)
                return &band;
        }
    }
    return nullptr;
}

const Band* ReportLayout::findBand(const QString& name) const {
    return const_cast<ReportLayout*>(this)->findBand(name);
}

} // namespace qarvel::report
