/*
 * Converts values between the alternatives of Cell and the form each field type stores, and gives
 * the text, variant, ordering and key forms other code reads. convertCell is the entry point: null
 * passes through, and each field type goes to a to* helper. Each helper takes the numeric, boolean
 * or date alternatives directly and parses only QString, so a date or byte array given to a
 * numeric field fails with its text in the message. cellFromVariant first maps a QVariant's type
 * to an alternative and then takes the same path. Failures throw through the invalid* and
 * outOfRange helpers, which never return.
 */
#include "dataset/Cell.h"

#include "data/error/Errors.h"
#include "dataset/TextCollation.h"

#include <QLocale>

#include <cmath>
#include <cstdint>
#include <limits>

namespace qarvel::dataset {

namespace {

using format::Money;

// A double whose magnitude reaches this value is refused as Money. The limit applies both in
// toMoney and when keyText decides whether a double can be shown as Money text.
constexpr double kMoneyLimit = 922337203685477.0;

[[noreturn]] void invalidInteger(const QString& text) {
    throw data::conversionError(u'\'' + text + QStringLiteral("' is not a valid integer value"));
}

[[noreturn]] void invalidFloat(const QString& text) {
    throw data::conversionError(u'\'' + text +
                                QStringLiteral("' is not a valid floating point value"));
}

[[noreturn]] void invalidDate(const QString& text) {
    throw data::conversionError(u'\'' + text + QStringLiteral("' is not a valid date"));
}

[[noreturn]] void invalidDateTime(const QString& text) {
    throw data::conversionError(u'\'' + text + QStringLiteral("' is not a valid date and time"));
}

[[noreturn]] void invalidBoolean(const QString& text, const QString& field) {
    throw data::dataAccessError(u'\'' + text +
                                QStringLiteral("' is not a valid boolean value for field '") +
                                field + u'\'');
}

// Builds a message such as "40000 is not a valid value for field 'Qty'. The allowed range is
// -32768 to 32767".
[[noreturn]] void outOfRange(const QString& value, const QString& field, const QString& minimum,
                             const QString& maximum) {
    throw data::dataAccessError(value + QStringLiteral(" is not a valid value for field '") +
                                field + QStringLiteral("'. The allowed range is ") + minimum +
                                QStringLiteral(" to ") + maximum);
}

// The range in the message is the smallest and largest Money value, printed through moneyText.
[[noreturn]] void moneyOutOfRange(const QString& value, const QString& field) {
    outOfRange(value, field, moneyText(Money::fromUnits(std::numeric_limits<qint64>::min())),
               moneyText(Money::fromUnits(std::numeric_limits<qint64>::max())));
}

// Surrounding spaces are allowed. toLongLong rejects anything else, including decimals and values
// beyond qint64.
std::optional<qint64> parseInteger(const QString& text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// A single comma becomes the decimal point only when no point is present, so "1,5" gives 1.5. Text
// with a point or with several commas is passed on unchanged.
std::optional<double> parseDouble(const QString& text) {
    QString plain = text.trimmed();
    if (!plain.contains(u'.') && plain.count(u',') == 1)
        plain.replace(u',', u'.');
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// Any non-empty prefix of "true" or "false" matches, ignoring case, so "t", "TR" and "False" are
// accepted. "yes" and blank text are not.
std::optional<bool> parseBoolean(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (QStringLiteral("true").startsWith(trimmed, Qt::CaseInsensitive))
        return true;
    if (QStringLiteral("false").startsWith(trimmed, Qt::CaseInsensitive))
        return false;
    return std::nullopt;
}

// Rounds Money to a whole number, half away from zero. Integer division truncates toward zero, the
// remainder takes the sign of units, and a remainder of at least half a unit moves the result one
// step outward. For example, 2.5 gives 3, -2.5 gives -3 and 2.4 gives 2.
qint64 roundedUnits(Money value) {
    const qint64 units = value.units();
    qint64 whole = units / Money::kUnit;
    const qint64 rest = units % Money::kUnit;
    if (std::llabs(rest) * 2 >= Money::kUnit)
        whole += units < 0 ? -1 : 1;
    return whole;
}

// A double must be finite and below 9.2e18 in magnitude, so llround stays inside qint64; it then
// rounds to the nearest integer. Only QString is parsed. Dates, date-times and byte arrays fall
// through to the error with their text.
qint64 toInteger(const Cell& value) {
    if (const auto* n = std::get_if<qint64>(&value))
        return *n;
    if (const auto* d = std::get_if<double>(&value)) {
        if (!std::isfinite(*d) || std::fabs(*d) >= 9.2e18)
            invalidInteger(cellToString(value));
        return std::llround(*d);
    }
    if (const auto* m = std::get_if<Money>(&value))
        return roundedUnits(*m);
    if (const auto* b = std::get_if<bool>(&value))
        return *b ? 1 : 0;
    const QString text = cellToString(value);
    const std::optional<qint64> parsed =
        std::holds_alternative<QString>(value) ? parseInteger(text) : std::optional<qint64>();
    if (!parsed)
        invalidInteger(text);
    return *parsed;
}

// SmallInt and Integer narrow the range to qint16 and qint32, and LargeInt keeps the full qint64
// range. The value stays qint64 because all three integer types share that alternative.
Cell toIntegerType(const Cell& value, FieldType type, const QString& field) {
    const qint64 n = toInteger(value);
    qint64 minimum = std::numeric_limits<qint64>::min();
    qint64 maximum = std::numeric_limits<qint64>::max();
    if (type == FieldType::SmallInt) {
        minimum = std::numeric_limits<qint16>::min();
        maximum = std::numeric_limits<qint16>::max();
    } else if (type == FieldType::Integer) {
        minimum = std::numeric_limits<qint32>::min();
        maximum = std::numeric_limits<qint32>::max();
    }
    if (n < minimum || n > maximum)
        outOfRange(QString::number(n), field, QString::number(minimum), QString::number(maximum));
    return n;
}

// A boolean becomes 1 or 0. Text goes through parseDouble, and any other alternative fails as an
// invalid floating point value.
double toDouble(const Cell& value) {
    if (const auto* n = std::get_if<qint64>(&value))
        return double(*n);
    if (const auto* d = std::get_if<double>(&value))
        return *d;
    if (const auto* m = std::get_if<Money>(&value))
        return m->toDouble();
    if (const auto* b = std::get_if<bool>(&value))
        return *b ? 1 : 0;
    const QString text = cellToString(value);
    const std::optional<double> parsed =
        std::holds_alternative<QString>(value) ? parseDouble(text) : std::optional<double>();
    if (!parsed)
        invalidFloat(text);
    return *parsed;
}

// An integer is scaled to units only after a bounds check, so the multiplication cannot overflow.
// A double is bounded by kMoneyLimit before Money::fromDouble. Text is read exactly by
// parseExactMoney rather than through double, and text that fails there is reported as an invalid
// floating point value.
Money toMoney(const Cell& value, const QString& field) {
    if (const auto* m = std::get_if<Money>(&value))
        return *m;
    if (const auto* n = std::get_if<qint64>(&value)) {
        if (*n > std::numeric_limits<qint64>::max() / Money::kUnit ||
            *n < std::numeric_limits<qint64>::min() / Money::kUnit)
            moneyOutOfRange(QString::number(*n), field);
        return Money::fromUnits(*n * Money::kUnit);
    }
    if (const auto* d = std::get_if<double>(&value)) {
        if (!std::isfinite(*d) || std::fabs(*d) >= kMoneyLimit)
            moneyOutOfRange(cellToString(value), field);
        return Money::fromDouble(*d);
    }
    if (const auto* b = std::get_if<bool>(&value))
        return Money::fromUnits(*b ? Money::kUnit : 0);
    const QString text = cellToString(value);
    const std::optional<Money> parsed =
        std::holds_alternative<QString>(value) ? parseExactMoney(text) : std::optional<Money>();
    if (!parsed)
        invalidFloat(text);
    return *parsed;
}

// Any non-zero number or amount is true.
bool toBoolean(const Cell& value, const QString& field) {
    if (const auto* b = std::get_if<bool>(&value))
        return *b;
    if (const auto* n = std::get_if<qint64>(&value))
        return *n != 0;
    if (const auto* d = std::get_if<double>(&value))
        return *d != 0;
    if (const auto* m = std::get_if<Money>(&value))
        return !m->isZero();
    const QString text = cellToString(value);
    const std::optional<bool> parsed =
        std::holds_alternative<QString>(value) ? parseBoolean(text) : std::optional<bool>();
    if (!parsed)
        invalidBoolean(text, field);
    return *parsed;
}

// The years a data packet can hold.
bool inDateRange(const QDate& date) {
    return date.isValid() && date.year() >= 1 && date.year() <= 9999;
}

// A stored date or date-time outside the year range is not returned. It falls through and, since
// it is not text, ends in the error.
QDate toDate(const Cell& value) {
    if (const auto* d = std::get_if<QDate>(&value); d && inDateRange(*d))
        return *d;
    if (const auto* dt = std::get_if<QDateTime>(&value); dt && inDateRange(dt->date()))
        return dt->date();
    const QString text = cellToString(value);
    const QDate parsed =
        std::holds_alternative<QString>(value) ? parseDateText(text.trimmed()) : QDate();
    if (!inDateRange(parsed))
        invalidDate(text);
    return parsed;
}

// The result is rebuilt through naiveDateTime, so it always carries UTC whatever zone the incoming
// QDateTime had. A plain date becomes midnight.
QDateTime toDateTime(const Cell& value) {
    if (const auto* dt = std::get_if<QDateTime>(&value); dt && inDateRange(dt->date()))
        return naiveDateTime(dt->date(), dt->time());
    if (const auto* d = std::get_if<QDate>(&value); d && inDateRange(*d))
        return naiveDateTime(*d, QTime(0, 0));
    const QString text = cellToString(value);
    const QDateTime parsed =
        std::holds_alternative<QString>(value) ? parseDateTimeText(text.trimmed()) : QDateTime();
    if (!parsed.isValid() || !inDateRange(parsed.date()))
        invalidDateTime(text);
    return parsed;
}

// Reads "d/m/yyyy" or "yyyy-m-d"; parts must be digits only.
QDate parseDateParts(QStringView text) {
    const bool brazilian = text.contains(u'/');
    const QChar separator = brazilian ? u'/' : u'-';
    const QList<QStringView> parts = text.split(separator);
    if (parts.size() != 3)
        return QDate();
    int numbers[3];
    for (int i = 0; i < 3; ++i) {
        const QStringView part = parts[i];
        if (part.isEmpty() || part.size() > 4)
            return QDate();
        for (QChar c : part) {
            if (c < u'0' || c > u'9')
                return QDate();
        }
        numbers[i] = part.toInt();
    }
    const bool yearLast = brazilian && parts[2].size() == 4;
    const bool yearFirst = !brazilian && parts[0].size() == 4;
    if (yearLast)
        return QDate(numbers[2], numbers[1], numbers[0]);
    if (yearFirst)
        return QDate(numbers[0], numbers[1], numbers[2]);
    return QDate();
}

// Accepts hh:mm or hh:mm:ss, with an optional fraction on the seconds. Each part must be one or
// two unsigned digits, and QTime itself rejects values such as 25 hours or 60 minutes.
QTime parseTimeParts(QStringView text) {
    const QList<QStringView> parts = text.split(u':');
    if (parts.size() < 2 || parts.size() > 3)
        return QTime();
    int numbers[3] = {0, 0, 0};
    int msec = 0;
    for (int i = 0; i < parts.size(); ++i) {
        QStringView part = parts[i];
        if (i == 2) {
            const qsizetype dot = part.indexOf(u'.');
            if (dot >= 0) {
                const QStringView fraction = part.mid(dot + 1);
                bool ok = false;
                // The fraction is cut to three digits and padded on the right, so ".5" is 500 ms
                // and ".12345" is 123 ms. An empty fraction, as in "10:30:05.", would pad to 0, so
                // the check below refuses it.
                msec = fraction.left(3).toString().leftJustified(3, u'0').toInt(&ok);
                if (!ok || fraction.isEmpty())
                    return QTime();
                part = part.left(dot);
            }
        }
        bool ok = false;
        numbers[i] = part.toInt(&ok);
        if (!ok || part.isEmpty() || part.size() > 2 || part.startsWith(u'-') ||
            part.startsWith(u'+'))
            return QTime();
    }
    return QTime(numbers[0], numbers[1], numbers[2], msec);
}

} // namespace

QDateTime naiveDateTime(const QDate& date, const QTime& time) {
    return QDateTime(date, time, Qt::UTC);
}

// Works on decimal digits only, never through double, so "0.1" is exact. The text is an optional
// sign, integer digits, then a point or comma with decimals. A digit must appear somewhere, so
// ".5" and "5." pass while "-" and "." do not, and any trailing text fails.
std::optional<Money> parseExactMoney(QStringView text) {
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        i = 1;
    }
    constexpr quint64 kMax = quint64(std::numeric_limits<qint64>::max());
    bool digitSeen = false;
    quint64 integer = 0;
    // Only ASCII digits count. The guard before the multiplication keeps the accumulator from
    // wrapping.
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 0x80; ++i) {
        digitSeen = true;
        if (integer > kMax / 10)
            return std::nullopt;
        integer = integer * 10 + quint64(text[i].unicode() - u'0');
    }
    quint64 fraction = 0;
    int places = 0;
    bool roundUp = false;
    // Decimals beyond Money::kScale are not kept: only the first extra digit decides rounding, and
    // later digits are ignored. With four places, "1.23456" keeps 2345, and its fifth digit 6 sets
    // roundUp.
    if (i < text.size() && (text[i] == u'.' || text[i] == u',')) {
        for (++i; i < text.size() && text[i].isDigit() && text[i].unicode() < 0x80; ++i) {
            digitSeen = true;
            const int digit = text[i].unicode() - u'0';
            if (places < Money::kScale) {
                fraction = fraction * 10 + quint64(digit);
                ++places;
            } else if (places == Money::kScale) {
                roundUp = digit >= 5;
                ++places;
            }
        }
    }
    if (i != text.size() || !digitSeen)
        return std::nullopt;
    // A short fraction is scaled up to the full number of places, so ".5" with four places becomes
    // 5000.
    for (; places < Money::kScale; ++places)
        fraction *= 10;
    // tail can reach a whole unit, as with ".99995", and the sum below carries it into the integer
    // part.
    const quint64 tail = fraction + (roundUp ? 1 : 0);
    // A negative value may be one unit larger in magnitude, because qint64's minimum has no
    // positive counterpart. The division keeps integer times kUnit plus tail within that limit
    // without overflowing.
    const quint64 limit = negative ? kMax + 1 : kMax;
    if (integer > (limit - tail) / quint64(Money::kUnit))
        return std::nullopt;
    const quint64 magnitude = integer * quint64(Money::kUnit) + tail;
    // Negation in unsigned arithmetic turns the largest negative magnitude into qint64's minimum
    // itself.
    return Money::fromUnits(negative ? qint64(0 - magnitude) : qint64(magnitude));
}

// Trims a text such as "1234.5000" to "1234.5", or "7.0000" to "7" once the bare point is removed
// too. A negative zero is printed as "0".
QString moneyText(Money value) {
    QString text = value.toPlainString();
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

QDate parseDateText(QStringView text) {
    return parseDateParts(text);
}

// The first space separates date and time; if there is none, a 'T' does. With neither, the whole
// text is a date at midnight. An invalid time part rejects the whole value rather than falling
// back to midnight.
QDateTime parseDateTimeText(QStringView text) {
    qsizetype split = text.indexOf(u' ');
    if (split < 0)
        split = text.indexOf(u'T');
    const QDate date = parseDateParts(split < 0 ? text : text.left(split));
    if (!date.isValid())
        return QDateTime();
    if (split < 0)
        return naiveDateTime(date, QTime(0, 0));
    const QTime time = parseTimeParts(text.mid(split + 1).trimmed());
    return time.isValid() ? naiveDateTime(date, time) : QDateTime();
}

// String and Memo store empty text as null, and Blob stores any non-byte value as the UTF-8 of its
// text. The final return is reached only for a FieldType value that the switch does not list.
Cell convertCell(const Cell& value, FieldType type, const QString& fieldName) {
    if (isNull(value))
        return Cell();
    switch (type) {
    case FieldType::String:
    case FieldType::Memo: {
        if (std::holds_alternative<QString>(value))
            return value;
        QString text = cellToString(value);
        return text.isEmpty() ? Cell() : Cell(std::move(text));
    }
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
        return toIntegerType(value, type, fieldName);
    case FieldType::Float:
        return toDouble(value);
    case FieldType::Currency:
        return toMoney(value, fieldName);
    case FieldType::Boolean:
        return toBoolean(value, fieldName);
    case FieldType::Date:
        return toDate(value);
    case FieldType::DateTime:
        return toDateTime(value);
    case FieldType::Blob: {
        if (std::holds_alternative<QByteArray>(value))
            return value;
        QByteArray bytes = cellToString(value).toUtf8();
        return bytes.isEmpty() ? Cell() : Cell(std::move(bytes));
    }
    }
    return Cell();
}

// Money is a user type, so it is tested by userType before the switch on built-in type ids.
// Unsigned values above qint64's maximum travel as text, which leaves each target conversion to
// accept or refuse them.
Cell cellFromVariant(const QVariant& value, FieldType type, const QString& fieldName) {
    if (!value.isValid() || value.isNull())
        return Cell();
    if (value.userType() == qMetaTypeId<Money>())
        return convertCell(value.value<Money>(), type, fieldName);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return convertCell(value.toBool(), type, fieldName);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return convertCell(qint64(value.toLongLong()), type, fieldName);
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong n = value.toULongLong();
        if (n > qulonglong(std::numeric_limits<qint64>::max()))
            return convertCell(value.toString(), type, fieldName);
        return convertCell(qint64(n), type, fieldName);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return convertCell(value.toDouble(), type, fieldName);
    case QMetaType::QDate:
        return convertCell(value.toDate(), type, fieldName);
    case QMetaType::QDateTime:
        return convertCell(value.toDateTime(), type, fieldName);
    case QMetaType::QByteArray:
        return convertCell(value.toByteArray(), type, fieldName);
    default:
        return convertCell(value.toString(), type, fieldName);
    }
}

// The cases follow the Cell alternatives: 1 qint64, 2 double, 3 bool, 4 QDate, 5 QDateTime, 6
// Money, 7 QString and 8 QByteArray. Null gives a null QString, and a date-time at midnight prints
// as its date alone.
QString cellToString(const Cell& cell) {
    switch (cell.index()) {
    case 1:
        return QString::number(std::get<qint64>(cell));
    case 2:
        return QString::number(std::get<double>(cell), 'g', QLocale::FloatingPointShortest);
    case 3:
        return std::get<bool>(cell) ? QStringLiteral("True") : QStringLiteral("False");
    case 4:
        return std::get<QDate>(cell).toString(QStringLiteral("dd/MM/yyyy"));
    case 5: {
        const QDateTime& dt = std::get<QDateTime>(cell);
        const QString date = dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        if (dt.time() == QTime(0, 0))
            return date;
        return date + u' ' + dt.time().toString(QStringLiteral("HH:mm:ss"));
    }
    case 6:
        return moneyText(std::get<Money>(cell));
    case 7:
        return std::get<QString>(cell);
    case 8:
        return QString::fromUtf8(std::get<QByteArray>(cell));
    default:
        return QString();
    }
}

QVariant cellToVariant(const Cell& cell) {
    switch (cell.index()) {
    case 1:
        return QVariant(qlonglong(std::get<qint64>(cell)));
    case 2:
        return QVariant(std::get<double>(cell));
    case 3:
        return QVariant(std::get<bool>(cell));
    case 4:
        return QVariant(std::get<QDate>(cell));
    case 5:
        return QVariant(std::get<QDateTime>(cell));
    case 6:
        return QVariant::fromValue(std::get<Money>(cell));
    case 7:
        return QVariant(std::get<QString>(cell));
    case 8:
        return QVariant(std::get<QByteArray>(cell));
    default:
        return QVariant();
    }
}

// Values of different alternatives are ordered by variant index, so null sorts before everything.
// NaN sorts before every number and equals another NaN, which keeps the order strict enough for
// std::sort. Byte arrays compare bytewise, with the result reduced to -1, 0 or 1.
int compareCells(const Cell& a, const Cell& b) {
    if (a.index() != b.index())
        return a.index() < b.index() ? -1 : 1;
    switch (a.index()) {
    case 1: {
        const qint64 x = std::get<qint64>(a), y = std::get<qint64>(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case 2: {
        const double x = std::get<double>(a), y = std::get<double>(b);
        if (std::isnan(x) || std::isnan(y))
            return int(!std::isnan(x)) - int(!std::isnan(y));
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case 3:
        return int(std::get<bool>(a)) - int(std::get<bool>(b));
    case 4: {
        const QDate& x = std::get<QDate>(a);
        const QDate& y = std::get<QDate>(b);
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    case 5: {
        const QDateTime& x = std::get<QDateTime>(a);
        const QDateTime& y = std::get<QDateTime>(b);
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    case 6: {
        const Money x = std::get<Money>(a), y = std::get<Money>(b);
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    case 7:
        return compareText(std::get<QString>(a), std::get<QString>(b));
    case 8: {
        const int c = std::get<QByteArray>(a).compare(std::get<QByteArray>(b));
        return (c > 0) - (c < 0);
    }
    default:
        return 0;
    }
}

// A double that Money holds exactly prints through moneyText, so 5.0 gives "5" just as qint64 5
// and Money 5 do. A date-time at midnight gives the bare ISO date, matching a Date key. Blob hex
// gets a leading control character that sets it apart from text holding the same hex digits.
QString keyText(const Cell& cell) {
    switch (cell.index()) {
    case 0:
        return QString();
    case 2: {
        const double d = std::get<double>(cell);
        if (std::isfinite(d) && std::fabs(d) < kMoneyLimit) {
            const Money money = Money::fromDouble(d);
            if (money.toDouble() == d)
                return moneyText(money);
        }
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case 4:
        return std::get<QDate>(cell).toString(Qt::ISODate);
    case 5: {
        const QDateTime& dt = std::get<QDateTime>(cell);
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(Qt::ISODate);
        return dt.toString(Qt::ISODateWithMs);
    }
    case 8:
        return u'\x01' + QString::fromLatin1(std::get<QByteArray>(cell).toHex());
    default:
        return cellToString(cell);
    }
}

} // namespace qarvel::dataset
