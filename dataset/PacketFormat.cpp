/*
 * Converts between packet text and dataset values. fieldFromAttributes maps a packet's declared
 * type and subtype to a FieldDef and a PacketCodec; attributesOf and codecOf go the other way from
 * a FieldDef. The codec decides how parsePacketValue reads each value text into a Cell and how
 * formatPacketValue writes it back. Dates are written as yyyymmdd, times with milliseconds
 * appended, and memos and blobs as base64. C1 characters in strings and memos are replaced with
 * their Windows-1252 letters on both read and write. Malformed values return nullopt instead of
 * throwing.
 */
#include "dataset/PacketFormat.h"

#include "data/error/Errors.h"
#include "data/format/Windows1252.h"

#include <QLocale>
#include <QStringDecoder>

#include <cmath>

namespace qarvel::dataset {

namespace {

bool is(const QString& value, QLatin1String name) {
    return value.compare(name, Qt::CaseInsensitive) == 0;
}

// Accepts only ASCII digits, unlike QChar::isDigit, and reports failure for empty text. Callers
// pass at most four characters, so the value cannot overflow.
int digitsValue(QStringView text, bool* ok) {
    *ok = !text.isEmpty();
    int value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') {
            *ok = false;
            return 0;
        }
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// "20230315" (the packet form) or "2023-03-15".
QDate parsePacketDate(QStringView text) {
    // Exactly eight characters are read as year, month and day digits. QDate rejects out-of-range
    // parts such as month 13, giving an invalid date. Any other length goes to the general date
    // parser.
    if (text.size() == 8) {
        bool okYear = false, okMonth = false, okDay = false;
        const int year = digitsValue(text.left(4), &okYear);
        const int month = digitsValue(text.mid(4, 2), &okMonth);
        const int day = digitsValue(text.mid(6, 2), &okDay);
        return okYear && okMonth && okDay ? QDate(year, month, day) : QDate();
    }
    return parseDateText(text);
}

// "hh:mm:ss" followed by up to three digits of milliseconds ("14:30:05123"), or ".zzz".
QTime parsePacketTime(QStringView text) {
    if (text.size() < 8 || text[2] != u':' || text[5] != u':')
        return QTime();
    bool okHour = false, okMinute = false, okSecond = false, okMsec = true;
    const int hour = digitsValue(text.left(2), &okHour);
    const int minute = digitsValue(text.mid(3, 2), &okMinute);
    const int second = digitsValue(text.mid(6, 2), &okSecond);
    QStringView rest = text.mid(8);
    // An optional dot before the fraction is dropped, so '.5' and '5' both mean 500 ms, because
    // the digits are scaled up to three places (5, 50, 500).
    if (rest.startsWith(u'.'))
        rest = rest.mid(1);
    int msec = 0;
    if (!rest.isEmpty()) {
        // More than three fraction digits makes the time invalid rather than rounded.
        if (rest.size() > 3)
            return QTime();
        msec = digitsValue(rest, &okMsec);
        for (qsizetype i = rest.size(); i < 3; ++i)
            msec *= 10;
    }
    if (!okHour || !okMinute || !okSecond || !okMsec)
        return QTime();
    return QTime(hour, minute, second, msec);
}

QDateTime parsePacketDateTime(QStringView text) {
    // Without a 'T' the text may be a bare date, taken as midnight, or otherwise any form the
    // general date-time parser accepts. With a 'T' both halves must be valid.
    const qsizetype split = text.indexOf(u'T');
    if (split < 0) {
        const QDate date = parsePacketDate(text);
        return date.isValid() ? naiveDateTime(date, QTime(0, 0)) : parseDateTimeText(text);
    }
    const QDate date = parsePacketDate(text.left(split));
    const QTime time = parsePacketTime(text.mid(split + 1));
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return naiveDateTime(date, time);
}

std::optional<double> parsePacketDouble(QStringView text) {
    bool ok = false;
    double value = text.toDouble(&ok);
    // Falls back to a decimal comma only with exactly one comma and no dot. So '1,5' becomes 1.5,
    // while '1.234,5' is refused.
    if (!ok && text.count(u',') == 1 && !text.contains(u'.'))
        value = text.toString().replace(u',', u'.').toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<QByteArray> parseBase64(QStringView text) {
    QByteArray ascii;
    ascii.reserve(text.size());
    // A non-ASCII character fails at once and whitespace such as line breaks is skipped. Any other
    // invalid base64 makes the decoding abort, giving nullopt.
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return std::nullopt;
        if (!c.isSpace())
            ascii.append(char(c.unicode()));
    }
    auto decoded = QByteArray::fromBase64Encoding(ascii, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return std::move(*decoded);
}

QString decodeText(QByteArrayView bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // Strict UTF-8 is tried first. On any decoding error the whole byte sequence is read as
    // Windows-1252 instead, never a mix of the two.
    if (!utf8.hasError())
        return text;
    return format::decodeWindows1252(bytes.toByteArray());
}

// A wide memo as the text that survives being written back as UTF-8.
QString decodeWide(const QByteArray& bytes) {
    QString text;
    // Bytes are taken in little-endian pairs; an odd trailing byte is dropped.
    text.resize(bytes.size() / 2);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(char16_t(uchar(bytes[2 * i]) | (uchar(bytes[2 * i + 1]) << 8)));
    // After the C1 replacement the text goes through UTF-8 and back, so it already equals what
    // formatPacketValue writes, since memos are written as UTF-8.
    return QString::fromUtf8(withCodePageLetters(text).toUtf8());
}

QString dateText(const QDate& date) {
    // Zero-padded yyyymmdd, the eight-character form parsePacketDate reads first.
    return QString::asprintf("%04d%02d%02d", date.year(), date.month(), date.day());
}

} // namespace

void failPacket(const QString& source, const QString& detail) {
    // With an empty source the message carries no quoted name.
    const QString where = source.isEmpty() ? QString() : QStringLiteral(" \"") + source + u'"';
    throw data::dataAccessError(QStringLiteral("Pacote de dados inválido") + where +
                                QStringLiteral(": ") + detail + u'.');
}

QString tooLarge(qint64 bytes, const PacketLimits& limits) {
    // Sizes are shown in mebibytes with one decimal and a decimal comma, so 1572864 bytes gives
    // '1,5 MB'.
    const auto megabytes = [](qint64 n) {
        return QString::number(double(n) / (1024 * 1024), 'f', 1).replace(u'.', u',') +
               QStringLiteral(" MB");
    };
    return QStringLiteral("o conteúdo tem ") + megabytes(bytes) +
           QStringLiteral(" e passa do limite de ") + megabytes(limits.maxBytes);
}

QString withCodePageLetters(QString text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Code units 0x80 to 0x9F are C1 control characters. Each is replaced by what the same
        // byte means in Windows-1252, and every other character is kept.
        if (c >= 0x80 && c <= 0x9F)
            text[i] = format::decodeWindows1252(QByteArray(1, char(c))).at(0);
    }
    return text;
}

std::optional<PacketField> fieldFromAttributes(const QString& name, const FieldAttributes& attrs,
                                               bool required) {
    PacketField field;
    field.def.name = name;
    field.def.required = required;
    const QString& type = attrs.fieldType;
    // Type names match case-insensitively; a type none of these branches knows gives nullopt.
    if (is(type, QLatin1String("string")) || is(type, QLatin1String("string.uni"))) {
        field.def.type = FieldType::String;
        // A negative width is clamped to 0, which means no limit.
        field.def.size = std::max(attrs.width, 0);
        field.codec = PacketCodec::String;
    } else if (is(type, QLatin1String("i1")) || is(type, QLatin1String("ui1")) ||
               is(type, QLatin1String("i2"))) {
        field.def.type = FieldType::SmallInt;
        field.codec = PacketCodec::Integer;
    } else if (is(type, QLatin1String("ui2")) || is(type, QLatin1String("i4"))) {
        field.def.type = FieldType::Integer;
        field.codec = PacketCodec::Integer;
    } else if (is(type, QLatin1String("ui4")) || is(type, QLatin1String("i8")) ||
               is(type, QLatin1String("ui8"))) {
        field.def.type = FieldType::LargeInt;
        field.codec = PacketCodec::Integer;
    } else if (is(type, QLatin1String("boolean"))) {
        field.def.type = FieldType::Boolean;
        field.codec = PacketCodec::Boolean;
    } else if (is(type, QLatin1String("date"))) {
        field.def.type = FieldType::Date;
        field.codec = PacketCodec::Date;
    } else if (is(type, QLatin1String("dateTime"))) {
        field.def.type = FieldType::DateTime;
        field.codec = PacketCodec::DateTime;
    } else if (is(type, QLatin1String("r8")) || is(type, QLatin1String("r4"))) {
        // An r8 or r4 with subtype Money becomes a currency with no decimals or precision given,
        // so normalizedFieldDef gives it the defaults.
        const bool money = is(attrs.subtype, QLatin1String("Money"));
        field.def.type = money ? FieldType::Currency : FieldType::Float;
        field.codec = money ? PacketCodec::Fixed : PacketCodec::Float;
    } else if (is(type, QLatin1String("fixed")) || is(type, QLatin1String("fixedFMT"))) {
        // Money cannot hold more decimals than its scale exactly, so such a fixed field is read as
        // Float, and the codec keeps the fixed origin.
        if (attrs.decimals > format::Money::kScale) {
            field.def.type = FieldType::Float;
            field.codec = PacketCodec::FixedAsFloat;
        } else {
            field.def.type = FieldType::Currency;
            field.def.size = attrs.decimals;
            field.def.precision = attrs.width;
            field.codec = PacketCodec::Fixed;
        }
    } else if (is(type, QLatin1String("bin.hex"))) {
        const QString& subtype = attrs.subtype;
        if (is(subtype, QLatin1String("Text")) || is(subtype, QLatin1String("Formatted"))) {
            field.def.type = FieldType::Memo;
            field.codec = PacketCodec::MemoText;
        } else if (is(subtype, QLatin1String("WideText"))) {
            field.def.type = FieldType::Memo;
            field.codec = PacketCodec::MemoWide;
        } else {
            field.def.type = FieldType::Blob;
            field.codec = PacketCodec::Binary;
        }
    } else {
        return std::nullopt;
    }
    // Normalizing also fills the currency defaults when a fixed field declares no decimals or
    // width, and clears size and precision for non-string types.
    field.def = normalizedFieldDef(field.def);
    return field;
}

// Writes every Memo as bin.hex Text, every Blob as Binary, and every Currency as fixed with
// precision as width and size as decimals. A field read as r8 Money or WideText is therefore
// written back under these names.
FieldAttributes attributesOf(const FieldDef& def) {
    FieldAttributes attrs;
    switch (def.type) {
    case FieldType::String:
        attrs.fieldType = QStringLiteral("string");
        attrs.width = def.size;
        break;
    case FieldType::SmallInt:
        attrs.fieldType = QStringLiteral("i2");
        break;
    case FieldType::Integer:
        attrs.fieldType = QStringLiteral("i4");
        break;
    case FieldType::LargeInt:
        attrs.fieldType = QStringLiteral("i8");
        break;
    case FieldType::Boolean:
        attrs.fieldType = QStringLiteral("boolean");
        break;
    case FieldType::Date:
        attrs.fieldType = QStringLiteral("date");
        break;
    case FieldType::DateTime:
        attrs.fieldType = QStringLiteral("dateTime");
        break;
    case FieldType::Float:
        attrs.fieldType = QStringLiteral("r8");
        break;
    case FieldType::Currency:
        attrs.fieldType = QStringLiteral("fixed");
        attrs.width = def.precision;
        attrs.decimals = def.size;
        break;
    case FieldType::Memo:
        attrs.fieldType = QStringLiteral("bin.hex");
        attrs.subtype = QStringLiteral("Text");
        break;
    case FieldType::Blob:
        attrs.fieldType = QStringLiteral("bin.hex");
        attrs.subtype = QStringLiteral("Binary");
        break;
    }
    return attrs;
}

// Chosen from the type alone, so FixedAsFloat and MemoWide come only from fieldFromAttributes.
PacketCodec codecOf(const FieldDef& def) {
    switch (def.type) {
    case FieldType::String:
        return PacketCodec::String;
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
        return PacketCodec::Integer;
    case FieldType::Boolean:
        return PacketCodec::Boolean;
    case FieldType::Date:
        return PacketCodec::Date;
    case FieldType::DateTime:
        return PacketCodec::DateTime;
    case FieldType::Float:
        return PacketCodec::Float;
    case FieldType::Currency:
        return PacketCodec::Fixed;
    case FieldType::Memo:
        return PacketCodec::MemoText;
    case FieldType::Blob:
        return PacketCodec::Binary;
    }
    // Reached only for a value outside the enumerators.
    return PacketCodec::String;
}

std::optional<Cell> parsePacketValue(QStringView text, PacketCodec codec) {
    // Empty text is a null cell for every codec, checked before any parsing, so an empty boolean
    // or date is null rather than an error.
    if (text.isEmpty())
        return Cell();
    switch (codec) {
    case PacketCodec::String:
        return Cell(withCodePageLetters(text.toString()));
    case PacketCodec::Integer: {
        bool ok = false;
        const qint64 value = text.trimmed().toLongLong(&ok);
        return ok ? std::optional<Cell>(value) : std::nullopt;
    }
    case PacketCodec::Boolean:
        // Accepts TRUE or FALSE in any case, and 1 or 0, without trimming spaces.
        if (text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 || text == u"1")
            return Cell(true);
        if (text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0 || text == u"0")
            return Cell(false);
        return std::nullopt;
    case PacketCodec::Date: {
        const QDate date = parsePacketDate(text.trimmed());
        // Dates before year 1 are refused, as are date-times below.
        return date.isValid() && date.year() >= 1 ? std::optional<Cell>(date) : std::nullopt;
    }
    case PacketCodec::DateTime: {
        const QDateTime dateTime = parsePacketDateTime(text.trimmed());
        return dateTime.isValid() && dateTime.date().year() >= 1 ? std::optional<Cell>(dateTime)
                                                                 : std::nullopt;
    }
    case PacketCodec::Float:
    case PacketCodec::FixedAsFloat: {
        const std::optional<double> value = parsePacketDouble(text.trimmed());
        return value ? std::optional<Cell>(*value) : std::nullopt;
    }
    case PacketCodec::Fixed: {
        // An exact decimal parse comes first so money keeps its digits. Only when it fails is a
        // float form tried, and values that are not finite or reach the magnitude bound are
        // refused before conversion.
        const std::optional<format::Money> exact = parseExactMoney(text);
        if (exact)
            return Cell(*exact);
        // Currency written by a float formatter ("1.5E-5").
        const std::optional<double> value = parsePacketDouble(text.trimmed());
        if (!value || !std::isfinite(*value) || std::fabs(*value) >= 9.2e14)
            return std::nullopt;
        return Cell(format::Money::fromDouble(*value));
    }
    case PacketCodec::MemoText:
    case PacketCodec::MemoWide: {
        const std::optional<QByteArray> bytes = parseBase64(text);
        if (!bytes)
            return std::nullopt;
        QString memo = codec == PacketCodec::MemoWide ? decodeWide(*bytes)
                                                      : withCodePageLetters(decodeText(*bytes));
        // A memo that decodes to empty text is stored as null, like an empty value text.
        return memo.isEmpty() ? Cell() : Cell(std::move(memo));
    }
    case PacketCodec::Binary: {
        std::optional<QByteArray> bytes = parseBase64(text);
        if (!bytes)
            return std::nullopt;
        // An empty decoded blob is stored as null too.
        return bytes->isEmpty() ? Cell() : Cell(std::move(*bytes));
    }
    }
    return std::nullopt;
}

QString formatPacketValue(const Cell& cell, PacketCodec codec) {
    // The cell must hold the type that matches the codec; std::get throws std::bad_variant_access
    // otherwise.
    switch (codec) {
    case PacketCodec::String:
        return withCodePageLetters(cellToString(cell));
    case PacketCodec::Boolean:
        return std::get<bool>(cell) ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case PacketCodec::Date:
        return dateText(std::get<QDate>(cell));
    case PacketCodec::DateTime: {
        const QDateTime& dt = std::get<QDateTime>(cell);
        // Milliseconds follow the seconds without a dot, so 14:30:05.007 becomes 14:30:05007, the
        // form parsePacketTime reads back.
        return dateText(dt.date()) + u'T' + dt.time().toString(QStringLiteral("HH:mm:sszzz"));
    }
    case PacketCodec::Float:
    case PacketCodec::FixedAsFloat:
        // The shortest text that reads back to the same double.
        return QString::number(std::get<double>(cell), 'g', QLocale::FloatingPointShortest);
    case PacketCodec::MemoText:
    case PacketCodec::MemoWide:
        return QString::fromLatin1(
            withCodePageLetters(std::get<QString>(cell)).toUtf8().toBase64());
    case PacketCodec::Binary:
        return QString::fromLatin1(std::get<QByteArray>(cell).toBase64());
    case PacketCodec::Integer:
    case PacketCodec::Fixed:
        return cellToString(cell);
    }
    return QString();
}

} // namespace qarvel::dataset
