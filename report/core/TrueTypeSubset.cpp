/*
 * Reads the raw sfnt tables of a QRawFont once and serves PDF embedding. The readers u16, s16 and
 * u32 return 0 past the end of a table, so a short or missing table reads as zeros instead of
 * being overrun. The constructor fills TrueTypeMetrics scaled to 1/1000 em. advance and glyphData
 * read the stored hmtx, loca and glyf. subset collects the requested glyphs plus composite parts
 * and glyph 0. It then rebuilds glyf and loca with every glyph number kept and writes a new sfnt
 * file.
 */
#include "report/core/TrueTypeSubset.h"

#include <QRegularExpression>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <map>

namespace qarvel::report {

namespace {

// A read past the end gives 0, which the callers treat as an absent value.
quint16 u16(const QByteArray& table, qsizetype at) {
    if (at + 2 > table.size())
        return 0;
    return qFromBigEndian<quint16>(table.constData() + at);
}

// Reinterprets the bits as signed, so 0xFFFF reads as -1.
qint16 s16(const QByteArray& table, qsizetype at) {
    return qint16(u16(table, at));
}

quint32 u32(const QByteArray& table, qsizetype at) {
    if (at + 4 > table.size())
        return 0;
    return qFromBigEndian<quint32>(table.constData() + at);
}

void put16(QByteArray& out, quint16 value) {
    char bytes[2];
    qToBigEndian(value, bytes);
    out.append(bytes, 2);
}

void put32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

// The sfnt table checksum: big-endian 32-bit words summed with wrap-around, after zero padding to
// a multiple of 4. For example, a 5-byte table is padded to 8 bytes and summed as two words.
quint32 checksum(const QByteArray& table) {
    QByteArray padded = table;
    while (padded.size() % 4 != 0)
        padded.append('\0');
    quint32 sum = 0;
    for (qsizetype at = 0; at < padded.size(); at += 4)
        sum += u32(padded, at);
    return sum;
}

// The PostScript name (name ID 6), from a Macintosh or a Windows record.
QString postScriptName(const QByteArray& name) {
    // The name table header gives the record count at offset 2 and the string storage offset at 4.
    // Records are 12 bytes each starting at 6; a record holds platform at +0, name ID at +6,
    // length at +8 and string offset at +10.
    const quint16 count = u16(name, 2);
    const quint16 storage = u16(name, 4);
    for (quint16 i = 0; i < count; ++i) {
        const qsizetype record = 6 + qsizetype(i) * 12;
        const quint16 platform = u16(name, record);
        const quint16 nameId = u16(name, record + 6);
        const quint16 length = u16(name, record + 8);
        const qsizetype offset = storage + u16(name, record + 10);
        // Records with another name ID, or with strings reaching past the table, are skipped.
        if (nameId != 6 || offset + length > name.size())
            continue;
        const QByteArray bytes = name.mid(offset, length);
        // The first matching record wins. Platform 1 strings are single-byte; platforms 0 and 3
        // are read as big-endian UTF-16, one QChar per two bytes.
        if (platform == 1)
            return QString::fromLatin1(bytes);
        if (platform == 3 || platform == 0) {
            QString text;
            for (qsizetype at = 0; at + 1 < bytes.size(); at += 2)
                text += QChar(u16(bytes, at));
            return text;
        }
    }
    return QString();
}

// PDF names allow no spaces or delimiters.
QString sanitizedName(QString name) {
    // Every character outside letters, digits, "_", "." and "-" is removed, so "My Font Bold"
    // becomes "MyFontBold". "Font" is the fallback when nothing is left.
    name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")));
    return name.isEmpty() ? QStringLiteral("Font") : name;
}

} // namespace

TrueTypeFont::TrueTypeFont(const QRawFont& font)
    : m_head(font.fontTable("head")), m_hhea(font.fontTable("hhea")),
      m_maxp(font.fontTable("maxp")), m_hmtx(font.fontTable("hmtx")),
      m_loca(font.fontTable("loca")), m_glyf(font.fontTable("glyf")), m_cvt(font.fontTable("cvt ")),
      m_fpgm(font.fontTable("fpgm")), m_prep(font.fontTable("prep")) {
    // Reads numGlyphs from maxp at offset 4, numberOfHMetrics from hhea at 34, and
    // indexToLocFormat from head at 50, where 1 means 32-bit loca entries.
    m_glyphCount = u16(m_maxp, 4);
    m_horizontalMetrics = u16(m_hhea, 34);
    m_longOffsets = s16(m_head, 50) == 1;
    // loca needs numGlyphs + 1 entries; with 100 glyphs and short offsets that is at least 202
    // bytes.
    m_hasOutlines = !m_glyf.isEmpty() && !m_loca.isEmpty() && m_glyphCount > 0 &&
                    m_loca.size() >= qsizetype(m_glyphCount + 1) * (m_longOffsets ? 4 : 2);

    TrueTypeMetrics& m = m_metrics;
    const quint16 unitsPerEm = u16(m_head, 18);
    // A zero unitsPerEm becomes 1000, so the scaling below never divides by zero.
    m.unitsPerEm = unitsPerEm > 0 ? unitsPerEm : 1000;
    // Font units are converted to 1/1000 em and rounded; at 2048 units per em, 1638 becomes 800.
    const auto scaled = [&m](int units) {
        return int(std::lround(units * 1000.0 / m.unitsPerEm));
    };
    m.xMin = scaled(s16(m_head, 36));
    m.yMin = scaled(s16(m_head, 38));
    m.xMax = scaled(s16(m_head, 40));
    m.yMax = scaled(s16(m_head, 42));
    m.ascent = scaled(s16(m_hhea, 4));
    m.descent = scaled(s16(m_hhea, 6));
    const QByteArray os2 = font.fontTable("OS/2");
    // sCapHeight at offset 88 exists only from OS/2 version 2 on; a missing OS/2 table reads as
    // version 0 and falls back to the ascent.
    m.capHeight = u16(os2, 0) >= 2 ? scaled(s16(os2, 88)) : m.ascent;
    // sFamilyClass 1-7 are the serif classes.
    const int familyClass = u16(os2, 30) >> 8;
    m.serif = familyClass >= 1 && familyClass <= 7;
    const QByteArray post = font.fontTable("post");
    // The angle is a 16.16 fixed-point value, so 0xFFF40000 read as signed gives -12.0 degrees.
    m.italicAngle = qint32(u32(post, 4)) / 65536.0;
    m.fixedPitch = u32(post, 12) != 0;
    QString name = postScriptName(font.fontTable("name"));
    // The fallback name is built as family and style joined by "-", then sanitized like any other
    // name.
    if (name.isEmpty())
        name = font.familyName() + u'-' + font.styleName();
    m.postScriptName = sanitizedName(name);
}

// hmtx entries are 4 bytes each, with the advance first. Glyphs past numberOfHMetrics reuse the
// last advance, which is why the index is clamped.
int TrueTypeFont::advance(quint32 glyph) const {
    if (m_horizontalMetrics == 0)
        return 0;
    const quint32 entry = std::min(glyph, m_horizontalMetrics - 1);
    return int(std::lround(u16(m_hmtx, qsizetype(entry) * 4) * 1000.0 / m_metrics.unitsPerEm));
}

QByteArray TrueTypeFont::glyphData(quint32 glyph) const {
    if (glyph >= m_glyphCount)
        return QByteArray();
    // Short-format loca stores half the offset, hence the doubling.
    const quint32 start = m_longOffsets ? u32(m_loca, qsizetype(glyph) * 4)
                                        : quint32(u16(m_loca, qsizetype(glyph) * 2)) * 2;
    const quint32 end = m_longOffsets ? u32(m_loca, qsizetype(glyph + 1) * 4)
                                      : quint32(u16(m_loca, qsizetype(glyph + 1) * 2)) * 2;
    // An empty glyph (end equal to start) and a range past glyf both give empty data.
    if (end <= start || end > quint32(m_glyf.size()))
        return QByteArray();
    return m_glyf.mid(start, end - start);
}

QByteArray TrueTypeFont::subset(const QSet<quint32>& wanted) const {
    if (!m_hasOutlines)
        return QByteArray();

    // A composite glyph draws other glyphs: they go in too, as deep as they nest.
    std::vector<quint32> pending(wanted.begin(), wanted.end());
    pending.push_back(0);
    QSet<quint32> kept;
    while (!pending.empty()) {
        const quint32 glyph = pending.back();
        pending.pop_back();
        if (glyph >= m_glyphCount || kept.contains(glyph))
            continue;
        kept.insert(glyph);
        const QByteArray data = glyphData(glyph);
        // A negative numberOfContours marks a composite glyph; its components start after the
        // 10-byte glyph header.
        if (data.size() < 10 || s16(data, 0) >= 0)
            continue;
        qsizetype at = 10;
        for (;;) {
            // Each component holds flags, then a glyph index, then arguments: two words with flag
            // 0x0001, otherwise two bytes. A scale follows: 2 bytes for 0x0008, 4 for 0x0040, 8
            // for 0x0080. Flag 0x0020 means another component follows. Flags 0x0021 advance by 8
            // and continue.
            const quint16 flags = u16(data, at);
            pending.push_back(u16(data, at + 2));
            at += 4 + ((flags & 0x0001) ? 4 : 2);
            if (flags & 0x0008)
                at += 2;
            else if (flags & 0x0040)
                at += 4;
            else if (flags & 0x0080)
                at += 8;
            if (!(flags & 0x0020) || at >= data.size())
                break;
        }
    }

    // Every glyph number gets a 32-bit loca entry. Dropped glyphs get zero-length entries, so
    // numbers are unchanged and text can keep using the original IDs.
    QByteArray glyf;
    QByteArray loca;
    for (quint32 glyph = 0; glyph < m_glyphCount; ++glyph) {
        put32(loca, quint32(glyf.size()));
        if (kept.contains(glyph)) {
            glyf += glyphData(glyph);
            while (glyf.size() % 4 != 0)
                glyf.append('\0');
        }
    }
    // The closing entry marks the end of the last glyph, giving numGlyphs + 1 entries.
    put32(loca, quint32(glyf.size()));

    QByteArray head = m_head;
    // A head shorter than 54 bytes is copied unchanged.
    if (head.size() >= 54) {
        // The whole-file checksum is not kept up to date by viewers' readers; long offsets
        // because the subset's loca is written that way.
        qToBigEndian<quint32>(0, head.data() + 8);
        qToBigEndian<qint16>(1, head.data() + 50);
    }

    // std::map keeps tags in ascending byte order, which gives the sorted table directory that
    // sfnt expects. hhea, maxp and hmtx are copied whole.
    std::map<QByteArray, QByteArray> tables{{"head", head},   {"hhea", m_hhea}, {"maxp", m_maxp},
                                            {"hmtx", m_hmtx}, {"loca", loca},   {"glyf", glyf}};
    if (!m_cvt.isEmpty())
        tables.emplace("cvt ", m_cvt);
    if (!m_fpgm.isEmpty())
        tables.emplace("fpgm", m_fpgm);
    if (!m_prep.isEmpty())
        tables.emplace("prep", m_prep);

    // power is the largest power of two not above count. With 9 tables it is 8, so searchRange is
    // 128, entrySelector is 3 and rangeShift is 144 - 128 = 16.
    const quint16 count = quint16(tables.size());
    quint16 power = 1;
    quint16 log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    QByteArray out;
    put32(out, 0x00010000);
    put16(out, count);
    put16(out, quint16(power * 16));
    put16(out, log2);
    put16(out, quint16(count * 16 - power * 16));
    // Table data starts after the 12-byte header and one 16-byte record per table. Each offset
    // advances by the padded length, matching the padding the second loop writes.
    quint32 offset = 12 + 16 * quint32(count);
    for (const auto& [tag, data] : tables) {
        out += tag;
        put32(out, checksum(data));
        put32(out, offset);
        put32(out, quint32(data.size()));
        offset += quint32((data.size() + 3) / 4 * 4);
    }
    // This loop walks the same map order as the directory loop, so every table lands at the offset
    // its record gives.
    for (const auto& [tag, data] : tables) {
        out += data;
        while (out.size() % 4 != 0)
            out.append('\0');
    }
    return out;
}

} // namespace qarvel::report
