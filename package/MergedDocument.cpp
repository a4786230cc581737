/*
 * Merges one page set onto another. Each font of the incoming set is matched to an equal font that
 * `into` already holds, or appended to it, and the copied pages have their primitives' font
 * indexes rewritten through that map.
 */
#include "package/MergedDocument.h"

#include <algorithm>

namespace qarvel::package {

void appendPages(report::PageSet& into, const report::PageSet& more) {
    std::vector<int> fontOf;
    fontOf.reserve(more.fonts.size());
    for (const report::FontStyle& font : more.fonts) {
        const auto found = std::find(into.fonts.begin(), into.fonts.end(), font);
        if (found != into.fonts.end()) {
            fontOf.push_back(int(found - into.fonts.begin()));
        } else {
            fontOf.push_back(int(into.fonts.size()));
            into.fonts.push_back(font);
        }
    }
    for (const report::Page& page : more.pages) {
        into.pages.push_back(page);
        for (report::Primitive& primitive : into.pages.back().primitives) {
            // A negative font means the primitive has no font, so it is kept as is.
            if (primitive.font >= 0)
                primitive.font = fontOf[std::size_t(primitive.font)];
        }
    }
}

} // namespace qarvel::package
