/*
 * Records which glyphs of each font face a document draws, and at the end writes each face as a
 * Type0 font with Identity-H encoding over a CIDFontType2 font whose codes are glyph numbers.
 * fontFor gives each distinct face a document number and reserves its font object. use marks
 * glyphs and the text they stand for. writeAll, after the last page, writes the widths,
 * descriptor, subset font file and ToUnicode map. Parsed font programs are shared across the
 * process through a static cache behind a mutex.
 */
#include "report/core/PdfFonts.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>

namespace qarvel::report {

namespace {

// Faces with the same family, style name, weight and style share a key, and so share one embedded
// font.
QString faceKey(const QRawFont& font) {
    return font.familyName() + u'|' + font.styleName() + u'|' +
           QString::number(int(font.weight())) + u'|' + QString::number(int(font.style()));
}

// Reading a face's tables takes a moment; every document of the process shares them.
std::shared_ptr<const TrueTypeFont> program(const QString& key, const QRawFont& font) {
    // The cache is static, so the mutex serialises lookups from concurrent callers; its entries
    // are never removed.
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<const TrueTypeFont>> programs;
    QMutexLocker lock(&mutex);
    // operator[] inserts an empty pointer on a miss, which is filled in while the lock is still
    // held.
    std::shared_ptr<const TrueTypeFont>& found = programs[key];
    if (!found)
        found = std::make_shared<const TrueTypeFont>(font);
    return found;
}

QByteArray hex4(quint32 value) {
    return QByteArray::number(value, 16).rightJustified(4, '0').toUpper();
}

QByteArray utf16Hex(const QString& text) {
    QByteArray out;
    for (const QChar c : text)
        out += hex4(c.unicode());
    return out;
}

// Subsets are named by six capital letters that change with the glyphs they hold.
QByteArray subsetTag(const QList<quint32>& glyphs, const QString& name) {
    // Mixes the name's hash with each glyph number in order, then takes six base-26 digits as
    // letters. Different glyph sets of one face thus get different prefixes in most cases.
    size_t seed = qHash(name);
    for (const quint32 glyph : glyphs)
        seed = seed * 31 + glyph;
    QByteArray tag;
    for (int i = 0; i < 6; ++i) {
        tag += char('A' + seed % 26);
        seed /= 26;
    }
    return tag;
}

QByteArray toUnicodeMap(const QHash<quint32, QString>& texts) {
    QList<quint32> glyphs = texts.keys();
    std::sort(glyphs.begin(), glyphs.end());
    QByteArray map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // Mappings are written in blocks of at most 100, the limit of a bfchar section; 250 glyphs
    // give blocks of 100, 100 and 50.
    for (qsizetype start = 0; start < glyphs.size(); start += 100) {
        const qsizetype end = std::min(start + 100, glyphs.size());
        map += QByteArray::number(end - start) + " beginbfchar\n";
        for (qsizetype i = start; i < end; ++i)
            map += '<' + hex4(glyphs[i]) + "> <" + utf16Hex(texts.value(glyphs[i])) + ">\n";
        map += "endbfchar\n";
    }
    map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return map;
}

} // namespace

int PdfFonts::fontFor(const QRawFont& font) {
    const QString key = faceKey(font);
    const auto found = m_byKey.constFind(key);
    if (found != m_byKey.constEnd())
        return found.value();
    Face face;
    face.program = program(key, font);
    // Only the font dictionary's number is reserved now, so pages can name /F<number> at once; its
    // body is written by write.
    face.object = m_objects.reserve();
    m_faces.push_back(std::move(face));
    const int number = int(m_faces.size()) - 1;
    m_byKey.insert(key, number);
    return number;
}

void PdfFonts::use(int font, quint32 glyph, const QString& text) {
    Face& face = m_faces[std::size_t(font)];
    // The seen bitmap grows on demand to at least 1024 entries. Glyph 5 on an empty face grows it
    // to 1024, and glyph 3000 grows it to 3001.
    if (glyph >= face.seen.size())
        face.seen.resize(std::max<std::size_t>(glyph + 1, 1024));
    face.seen[glyph] = true;
    // Empty text keeps any mapping from an earlier use; a later non-empty text replaces it.
    if (!text.isEmpty())
        face.text.insert(glyph, text);
}

QByteArray PdfFonts::resources() const {
    QByteArray out;
    for (std::size_t i = 0; i < m_faces.size(); ++i)
        out += "/F" + QByteArray::number(qsizetype(i)) + ' ' +
               QByteArray::number(m_faces[i].object) + " 0 R ";
    return out;
}

void PdfFonts::writeAll() {
    for (const Face& face : m_faces)
        write(face);
}

void PdfFonts::write(const Face& face) {
    const TrueTypeFont& program = *face.program;
    const TrueTypeMetrics& m = program.metrics();
    QList<quint32> glyphs;
    // Glyphs are collected in ascending order, which fixes both the subset tag and the order of
    // the /W array.
    for (quint32 glyph = 0; glyph < face.seen.size(); ++glyph) {
        if (face.seen[glyph])
            glyphs.push_back(glyph);
    }
    const QByteArray name = subsetTag(glyphs, m.postScriptName) + '+' + m.postScriptName.toLatin1();

    const int descendant = m_objects.reserve();
    const int descriptor = m_objects.reserve();
    const int toUnicode = m_objects.reserve();

    // /W lists each used glyph with a one-element array holding its advance.
    QByteArray widths = "[";
    for (const quint32 glyph : std::as_const(glyphs))
        widths +=
            QByteArray::number(glyph) + " [" + QByteArray::number(program.advance(glyph)) + "] ";
    widths += ']';

    m_objects.write(face.object, "<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
                                     " /Encoding /Identity-H /DescendantFonts [" +
                                     QByteArray::number(descendant) + " 0 R] /ToUnicode " +
                                     QByteArray::number(toUnicode) + " 0 R >>");
    m_objects.write(descendant,
                    "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
                        " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0"
                        " >> /FontDescriptor " +
                        QByteArray::number(descriptor) + " 0 R /CIDToGIDMap /Identity /W " +
                        widths + " >>");

    // Flags: fixed pitch 1, serif 2, symbolic 4 (glyph numbers, not a standard encoding),
    // italic 64.
    int flags = 4;
    if (m.fixedPitch)
        flags |= 1;
    if (m.serif)
        flags |= 2;
    if (m.italicAngle != 0)
        flags |= 64;
    QByteArray descriptorBody =
        "<< /Type /FontDescriptor /FontName /" + name + " /Flags " + QByteArray::number(flags) +
        " /FontBBox [" + QByteArray::number(m.xMin) + ' ' + QByteArray::number(m.yMin) + ' ' +
        QByteArray::number(m.xMax) + ' ' + QByteArray::number(m.yMax) + "] /ItalicAngle ";
    appendPdfNumber(descriptorBody, m.italicAngle);
    descriptorBody += " /Ascent " + QByteArray::number(m.ascent) + " /Descent " +
                      QByteArray::number(m.descent) + " /CapHeight " +
                      QByteArray::number(m.capHeight) + " /StemV 80";
    const QByteArray subset = program.subset(QSet<quint32>(glyphs.begin(), glyphs.end()));
    // An empty subset leaves out /FontFile2, so no font program is embedded for that face.
    if (!subset.isEmpty()) {
        const int file = m_objects.reserve();
        m_objects.writeStream(file, " /Length1 " + QByteArray::number(subset.size()), subset);
        descriptorBody += " /FontFile2 " + QByteArray::number(file) + " 0 R";
    }
    descriptorBody += " >>";
    m_objects.write(descriptor, descriptorBody);
    m_objects.writeStream(toUnicode, QByteArray(), toUnicodeMap(face.text));
}

} // namespace qarvel::report
