/*
 * Looks up bands and groups of a report body, orders its bands for printing, and walks its items.
 * Templates let the const and non-const overloads share one implementation.
 */
#include "report/core/ReportBody.h"

#include <algorithm>

namespace qarvel::report {

namespace {

// Returns the first band of that kind, or nullptr; the pointer's constness follows the body's.
template <typename Body> auto findBand(Body& body, BandKind kind) -> decltype(&body.bands[0]) {
    for (auto& band : body.bands) {
        if (band.kind == kind)
            return &band;
    }
    return nullptr;
}

// Depth-first: each item is visited before its children.
template <typename Items, typename Visit> void visitItems(Items& items, const Visit& visit) {
    for (auto& item : items) {
        visit(item);
        visitItems(item.children, visit);
    }
}

} // namespace

Band* ReportBody::band(BandKind kind) {
    return findBand(*this, kind);
}

const Band* ReportBody::band(BandKind kind) const {
    return findBand(*this, kind);
}

Group* ReportBody::group(const QString& name) {
    auto it =
        std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.name == name; });
    return it == groups.end() ? nullptr : &*it;
}

const Group* ReportBody::group(const QString& name) const {
    // Reuses the non-const search; nothing is modified.
    return const_cast<ReportBody*>(this)->group(name);
}

void ReportBody::sortBands() {
    // A band whose group is not found ranks after every known group.
    auto groupIndex = [this](const Band& band) {
        for (std::size_t i = 0; i < groups.size(); ++i) {
            if (groups[i].name == band.group)
                return int(i);
        }
        return int(groups.size());
    };
    // With two groups, n is 3: title 0, page header 1, group headers 2 and 3, detail 5, footers of
    // group 1 then group 0 at 7 and 8, summary 10, page footer 11. Unknown groups get 4 for a
    // header and 6 for a footer.
    auto rank = [&](const Band& band) {
        const int n = int(groups.size()) + 1;
        switch (band.kind) {
        case BandKind::Title:
            return 0;
        case BandKind::PageHeader:
            return 1;
        case BandKind::GroupHeader:
            return 2 + groupIndex(band);
        case BandKind::Detail:
            return 2 + n;
        case BandKind::GroupFooter:
            return 3 + n + (n - 1 - groupIndex(band));
        case BandKind::Summary:
            return 4 + 2 * n;
        case BandKind::PageFooter:
            return 5 + 2 * n;
        }
        return 6 + 2 * n;
    };
    // The sort is stable, so bands of equal rank keep their relative order.
    std::stable_sort(bands.begin(), bands.end(),
                     [&](const Band& a, const Band& b) { return rank(a) < rank(b); });
}

void ReportBody::forEachItem(const std::function<void(Item&)>& visit) {
    for (Band& band : bands)
        visitItems(band.items, visit);
}

void ReportBody::forEachItem(const std::function<void(const Item&)>& visit) const {
    for (const Band& band : bands)
        visitItems(band.items, visit);
}

} // namespace qarvel::report
