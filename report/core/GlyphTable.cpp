/*
 * Builds, once per font key, a table from the characters of two code-point blocks to their glyph
 * index and advance on the layout device, so covered texts can be measured and drawn without Qt's
 * shaping. The constructor fills the table from the raw font, skipping characters shaping could
 * move or join, then finds the ASCII letter or digit pairs the font joins. covers() rejects a text
 * holding an untabled character or such a pair, and width() sums tabled advances.
 */
#include "report/core/GlyphTable.h"

#include "report/core/LayoutDevice.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QTextLayout>

namespace qarvel::report {

namespace {

// Latin, Greek, Cyrillic and their punctuation; then general punctuation, currency signs and
// letter-like symbols.
constexpr char16_t kFirstBlockEnd = 0x0590;
constexpr char16_t kSecondBlockStart = 0x2000;
constexpr char16_t kSecondBlockEnd = 0x2200;
// Slots 0 to 0x058F map to themselves and 0x2000 to 0x21FF follow them: 1424 + 512 = 1936 slots.
constexpr int kSlotCount = kFirstBlockEnd + (kSecondBlockEnd - kSecondBlockStart);

// Characters that shaping or the bidirectional algorithm may move, join or hide.
bool needsShaping(QChar c) {
    switch (c.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        break;
    }
    // Left-to-right, European-number and neutral classes keep their place; every other direction
    // may be reordered by the bidirectional algorithm.
    switch (c.direction()) {
    case QChar::DirL:
    case QChar::DirEN:
    case QChar::DirES:
    case QChar::DirET:
    case QChar::DirCS:
    case QChar::DirWS:
    case QChar::DirON:
        return false;
    default:
        return true;
    }
}

bool isAsciiLetterOrDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

std::vector<quint32> shapedGlyphs(const QString& text, const QFont& font) {
    QTextLayout layout(text, font, &layoutDevice());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // A very wide line keeps the whole text on one line, so its glyph runs hold every glyph.
    line.setLineWidth(1e9);
    layout.endLayout();
    std::vector<quint32> glyphs;
    for (const QGlyphRun& run : line.glyphRuns()) {
        const QList<quint32> indexes = run.glyphIndexes();
        glyphs.insert(glyphs.end(), indexes.begin(), indexes.end());
    }
    return glyphs;
}

// The key leaves out underline and colour, so styles differing only in those share one table.
QString fontKey(const FontStyle& style) {
    return style.family + u'|' + QString::number(style.pointSize, 'g', 10) + u'|' +
           QChar(style.bold ? u'b' : u'-') + QChar(style.italic ? u'i' : u'-');
}

} // namespace

std::shared_ptr<const GlyphTable> GlyphTable::of(const FontStyle& style) {
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<const GlyphTable>> tables;
    const QString key = fontKey(style);
    // The lock covers both the lookup and the construction, so two threads asking for one font get
    // the same table.
    QMutexLocker lock(&mutex);
    std::shared_ptr<const GlyphTable>& table = tables[key];
    if (!table)
        table = std::make_shared<const GlyphTable>(style);
    return table;
}

// Example: U+0041 stays 65; U+2013 maps to 1424 + 0x13 = 1443; anything outside both blocks gives
// -1.
int GlyphTable::slot(char16_t c) {
    if (c < kFirstBlockEnd)
        return c;
    if (c >= kSecondBlockStart && c < kSecondBlockEnd)
        return kFirstBlockEnd + (c - kSecondBlockStart);
    return -1;
}

GlyphTable::GlyphTable(const FontStyle& style)
    : m_font(style.toFont(), &layoutDevice()), m_raw(QRawFont::fromFont(m_font)),
      m_entries(std::size_t(kSlotCount)) {
    // An invalid raw font leaves every entry at glyph 0, so covers() is false for any non-empty
    // text and Qt's layout handles it.
    if (!m_raw.isValid())
        return;
    std::vector<QChar> chars;
    std::vector<int> slotIndexes;
    for (int code = 0; code < 0x10000; ++code) {
        const int s = slot(char16_t(code));
        if (s >= 0 && !needsShaping(QChar(code))) {
            chars.push_back(QChar(code));
            slotIndexes.push_back(s);
        }
    }
    std::vector<quint32> glyphs(chars.size());
    int glyphCount = int(glyphs.size());
    if (!m_raw.glyphIndexesForChars(chars.data(), int(chars.size()), glyphs.data(), &glyphCount) ||
        glyphCount != int(chars.size()))
        return;
    std::vector<QPointF> advances(glyphs.size());
    if (!m_raw.advancesForGlyphIndexes(glyphs.data(), advances.data(), glyphCount,
                                       QRawFont::SeparateAdvances))
        return;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // Glyph index 0 is the font's missing glyph, and 0 in an entry already means not in the
        // table.
        if (glyphs[i] != 0)
            m_entries[std::size_t(slotIndexes[i])] = Entry{glyphs[i], advances[i].x()};
    }
    findJoinedPairs();
}

// Fonts such as DejaVu Sans join "fi" or "ff" into one glyph. Shaping one string per first
// letter finds the letters that start a joined pair; only those are tried pair by pair.
void GlyphTable::findJoinedPairs() {
    QString alphabet;
    for (char16_t c = 0; c < 128; ++c) {
        if (isAsciiLetterOrDigit(c))
            alphabet += QChar(c);
    }
    auto separate = [this](const QString& text) {
        std::vector<quint32> glyphs;
        for (const QChar c : text)
            glyphs.push_back(glyph(c));
        return glyphs;
    };
    for (const QChar first : std::as_const(alphabet)) {
        QString pairs;
        for (const QChar second : std::as_const(alphabet))
            pairs += QString(first) + second + u' ';
        // One string per first character holds all 62 pairs separated by spaces; when it shapes to
        // the separate glyphs, no pair starting with that character joins and 62 single shapings
        // are skipped.
        if (shapedGlyphs(pairs, m_font) == separate(pairs))
            continue;
        for (const QChar second : std::as_const(alphabet)) {
            const QString pair = QString(first) + second;
            if (shapedGlyphs(pair, m_font) != separate(pair))
                m_joinedPairs.insert(quint32(first.unicode()) << 16 | second.unicode());
        }
    }
}

bool GlyphTable::covers(QStringView text) const {
    char16_t previous = 0;
    for (const QChar c : text) {
        const int s = slot(c.unicode());
        if (s < 0 || m_entries[std::size_t(s)].glyph == 0)
            return false;
        // Only ASCII letters and digits were tested for joining, so only they are checked;
        // previous starts at 0, so the first character forms no pair.
        if (!m_joinedPairs.isEmpty() && isAsciiLetterOrDigit(previous) &&
            isAsciiLetterOrDigit(c.unicode()) &&
            m_joinedPairs.contains(quint32(previous) << 16 | c.unicode()))
            return false;
        previous = c.unicode();
    }
    return true;
}

// Callers check covers() first: outside both blocks slot() is -1 and advance() would index out of
// range.
double GlyphTable::width(QStringView text) const {
    double total = 0;
    for (const QChar c : text)
        total += advance(c);
    return total;
}

} // namespace qarvel::report
