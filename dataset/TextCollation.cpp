/*
 * Compares texts in up to four passes. The first pass uses a per-character primary weight: the
 * character lower-cased, with accents stripped through canonical decomposition. The second uses
 * the lower-cased characters, so accents count again; the third uses case; a code-unit compare
 * breaks any remaining tie. A static table caches the weights of the first 0x250 code units, and
 * other characters are weighed on each lookup. equalsIgnoringCase does not use the weights.
 */
#include "dataset/TextCollation.h"

#include <QString>

#include <array>

namespace qarvel::dataset {

namespace {

// The letter under its accents: the first character of the canonical decomposition.
char16_t baseOf(char16_t c) {
    const QChar ch(c);
    if (ch.decompositionTag() != QChar::Canonical)
        return c;
    const QString decomposition = ch.decomposition();
    // Recurses because the first character of a decomposition can itself decompose, as with a
    // letter carrying two accents; compatibility and other non-canonical forms keep the character
    // as it is.
    return decomposition.isEmpty() ? c : baseOf(decomposition.at(0).unicode());
}

// Primary weights of the Latin ranges, computed once; other characters are worked out as met.
class PrimaryTable {
public:
    // Covers 0x0000 to 0x024F; any character at or above this is recomputed on every weight()
    // call.
    static constexpr char16_t kSize = 0x250;

    PrimaryTable() {
        for (char16_t c = 0; c < kSize; ++c)
            m_weights[c] = compute(c);
    }

    char16_t weight(char16_t c) const { return c < kSize ? m_weights[c] : compute(c); }

private:
    static char16_t compute(char16_t c) {
        if (c < 0x80)
            return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
        // A lone surrogate half has no decomposition or case, so it weighs its own value, and a
        // character outside the BMP compares by its two halves.
        if (QChar::isSurrogate(c))
            return c;
        return char16_t(QChar::toLower(char32_t(baseOf(c))));
    }

    std::array<char16_t, kSize> m_weights{};
};

const PrimaryTable& primaryTable() {
    // Function-local static: built on the first call only, and its initialisation is thread-safe
    // in C++11.
    static const PrimaryTable table;
    return table;
}

int sign(int value) {
    return (value > 0) - (value < 0);
}

} // namespace

int compareText(QStringView a, QStringView b) {
    const PrimaryTable& table = primaryTable();
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t wa = table.weight(a[i].unicode());
        const char16_t wb = table.weight(b[i].unicode());
        // The first differing weight decides, ignoring case and accents: "avila" against "Bento"
        // stops at 'a' < 'b'.
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    // Length decides only when one text's weights are a prefix of the other's, so "Ávila" sorts
    // before "Avilas" before accents are looked at.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // Same letters: unaccented first.
    for (qsizetype i = 0; i < common; ++i) {
        // Lower-casing keeps the accent, so 'á' (0xE1) against 'a' (0x61) puts the unaccented text
        // first.
        const char16_t la = a[i].toLower().unicode();
        const char16_t lb = b[i].toLower().unicode();
        if (la != lb)
            return la < lb ? -1 : 1;
    }
    // Same letters and accents: lower case first.
    for (qsizetype i = 0; i < common; ++i) {
        const bool upperA = a[i].isUpper();
        const bool upperB = b[i].isUpper();
        if (upperA != upperB)
            return upperA ? 1 : -1;
    }
    // Reached only when weights, accents and the upper-case pattern all agree; sign() squashes
    // QStringView::compare to -1, 0 or 1.
    return sign(a.compare(b));
}

bool equalsIgnoringCase(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace qarvel::dataset
