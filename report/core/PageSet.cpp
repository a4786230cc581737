/*
 * Provides read-only queries over one page's primitives, in printing order. Both queries use at(),
 * which throws std::out_of_range for a bad page index.
 */
#include "report/core/PageSet.h"

namespace qarvel::report {

QStringList PageSet::texts(int page) const {
    QStringList out;
    for (const Primitive& p : pages.at(std::size_t(page)).primitives) {
        if (p.kind == PrimitiveKind::Text)
            out << p.text;
    }
    return out;
}

std::vector<const Primitive*> PageSet::byItem(int page, const QString& item) const {
    std::vector<const Primitive*> out;
    for (const Primitive& p : pages.at(std::size_t(page)).primitives) {
        // The pointers point into the page's primitive vector and stay valid only while that
        // vector is unchanged.
        if (p.item == item)
            out.push_back(&p);
    }
    return out;
}

} // namespace qarvel::report
