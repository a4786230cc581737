/*
 * Converts between Windows-1252 bytes and QString one UTF-16 unit at a time. Bytes 0x80..0x9F go
 * through the shared table, and every other byte maps to the code point of the same value, in both
 * directions.
 */
#include "data/format/Windows1252.h"

namespace qarvel::format {

namespace {

// Code points of bytes 0x80..0x9F; 0 marks the five undefined positions, kept as C1 controls.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

QString decodeWindows1252(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const unsigned char b = static_cast<unsigned char>(byte);
        // A zero table entry marks an undefined slot. Such a byte decodes to the C1 control of the
        // same value, and encoding writes that control back as the same byte, so these bytes
        // survive a round trip.
        if (b >= 0x80 && b < 0xA0 && kHighControls[b - 0x80] != 0)
            text += QChar(kHighControls[b - 0x80]);
        else
            text += QChar(char16_t(b));
    }
    return text;
}

QByteArray encodeWindows1252(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        const bool undefinedSlot = code >= 0x80 && code < 0xA0 && kHighControls[code - 0x80] == 0;
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF) || undefinedSlot) {
            bytes += char(code);
            continue;
        }
        char mapped = '?';
        for (int i = 0; i < 32; ++i) {
            if (kHighControls[i] == code) {
                mapped = char(0x80 + i);
                break;
            }
        }
        bytes += mapped;
    }
    return bytes;
}

} // namespace qarvel::format
