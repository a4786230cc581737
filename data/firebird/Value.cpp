/*
 * Implements Value, a tagged union of the types Statement moves in and out of Firebird. Each
 * factory sets m_type and the one member that type uses: integers and booleans share m_integer,
 * and scaled numbers keep unscaled digits in m_integer with the decimal count in m_scale. Dates,
 * times and timestamps all live in m_dateTime. The conversions accept any type and fall back to an
 * empty or zero result when none fits. Equality checks the type first, so Integer 1 never equals
 * Boolean true.
 */
#include "data/firebird/Value.h"

#include "data/format/DecimalNumber.h"

namespace qarvel::fb {

Value Value::integer(std::int64_t value) {
    Value v;
    v.m_type = Type::Integer;
    v.m_integer = value;
    return v;
}

Value Value::scaled(std::int64_t digits, int scale) {
    Value v;
    v.m_type = Type::Scaled;
    v.m_integer = digits;
    v.m_scale = scale;
    return v;
}

// Money goes in as its units at Money::kScale decimals, so it reads back as a Scaled value.
Value Value::money(format::Money value) {
    return scaled(value.units(), format::Money::kScale);
}

Value Value::real(double value) {
    Value v;
    v.m_type = Type::Double;
    v.m_double = value;
    return v;
}

Value Value::text(const QString& value) {
    Value v;
    v.m_type = Type::Text;
    v.m_text = value;
    return v;
}

Value Value::date(const QDate& value) {
    // An invalid date, time or timestamp gives a null Value rather than a typed one.
    if (!value.isValid())
        return Value();
    Value v;
    v.m_type = Type::Date;
    v.m_dateTime = QDateTime(value, QTime(0, 0));
    return v;
}

Value Value::time(const QTime& value) {
    if (!value.isValid())
        return Value();
    Value v;
    v.m_type = Type::Time;
    // A time is kept on the same base date that Statement counts DATE values from; only its time
    // part is ever sent or printed.
    v.m_dateTime = QDateTime(QDate(1858, 11, 17), value);
    return v;
}

Value Value::timestamp(const QDateTime& value) {
    if (!value.isValid())
        return Value();
    Value v;
    v.m_type = Type::Timestamp;
    v.m_dateTime = value;
    return v;
}

Value Value::blob(const QByteArray& value) {
    Value v;
    v.m_type = Type::Blob;
    v.m_bytes = value;
    return v;
}

Value Value::boolean(bool value) {
    Value v;
    v.m_type = Type::Boolean;
    v.m_integer = value ? 1 : 0;
    return v;
}

bool Value::isNumeric() const {
    return m_type == Type::Integer || m_type == Type::Scaled || m_type == Type::Double;
}

QString Value::toString() const {
    switch (m_type) {
    case Type::Null:
        return QString();
    case Type::Integer:
        return QString::number(m_integer);
    case Type::Scaled: {
        // The digits are printed exactly rather than through a double; an empty integer part is
        // written as 0, and the minus sign is dropped when the value is zero.
        const format::DecimalNumber number = format::DecimalNumber::fromScaled(m_integer, m_scale);
        QString integer = QString::fromStdString(number.integerDigits());
        if (integer.isEmpty())
            integer = QStringLiteral("0");
        const QString fraction = QString::fromStdString(number.fractionDigits());
        QString text = fraction.isEmpty() ? integer : integer + u'.' + fraction;
        return number.negative && !number.isZero() ? u'-' + text : text;
    }
    case Type::Double:
        // 17 significant digits are enough for the text to read back as the same double.
        return QString::number(m_double, 'g', 17);
    case Type::Text:
        return m_text;
    case Type::Date:
        return m_dateTime.date().toString(QStringLiteral("dd/MM/yyyy"));
    case Type::Time:
        return m_dateTime.time().toString(QStringLiteral("HH:mm:ss"));
    case Type::Timestamp:
        return m_dateTime.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case Type::Blob:
        return QString::fromUtf8(m_bytes);
    case Type::Boolean:
        // Booleans print as True or False, which toBool reads back as true only for the first.
        return m_integer ? QStringLiteral("True") : QStringLiteral("False");
    }
    return QString();
}

std::optional<std::int64_t> Value::toInteger() const {
    switch (m_type) {
    case Type::Integer:
    case Type::Boolean:
        return m_integer;
    case Type::Scaled: {
        std::int64_t value = m_integer;
        // Division truncates toward zero: digits -1299 with scale 2 give -12.
        for (int i = 0; i < m_scale; ++i)
            value /= 10;
        return value;
    }
    case Type::Double:
        return static_cast<std::int64_t>(m_double);
    case Type::Text:
    case Type::Blob: {
        bool ok = false;
        // Text and blobs parse after trimming; anything not a whole number, such as '12.5', gives
        // nullopt.
        const std::int64_t value = toString().trimmed().toLongLong(&ok);
        if (ok)
            return value;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

double Value::toDouble() const {
    switch (m_type) {
    case Type::Integer:
    case Type::Boolean:
        return double(m_integer);
    case Type::Scaled: {
        double value = double(m_integer);
        for (int i = 0; i < m_scale; ++i)
            value /= 10;
        return value;
    }
    case Type::Double:
        return m_double;
    case Type::Text:
        return m_text.trimmed().toDouble();
    default:
        return 0;
    }
}

format::Money Value::toMoney() const {
    switch (m_type) {
    case Type::Integer:
        return format::Money::fromDecimal(m_integer, 0);
    case Type::Scaled:
        return format::Money::fromDecimal(m_integer, m_scale);
    case Type::Double:
        return format::Money::fromDouble(m_double);
    case Type::Text:
        // Text that does not parse gives a default Money.
        return format::Money::parse(m_text).value_or(format::Money());
    default:
        return format::Money();
    }
}

QDate Value::toDate() const {
    return m_type == Type::Date || m_type == Type::Timestamp ? m_dateTime.date() : QDate();
}

QDateTime Value::toDateTime() const {
    return m_type == Type::Date || m_type == Type::Timestamp || m_type == Type::Time ? m_dateTime
                                                                                     : QDateTime();
}

QByteArray Value::toBytes() const {
    if (m_type == Type::Blob)
        return m_bytes;
    return toString().toUtf8();
}

bool Value::toBool() const {
    // Text is true only when it reads 'true', ignoring case and surrounding spaces, so '1' and
    // 'yes' are false. Other types go through toInteger, so Scaled or Double 0.5 truncates to 0
    // and is false.
    if (m_type == Type::Text)
        return m_text.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    return toInteger().value_or(0) != 0;
}

// Scaled values compare digits and scale separately, so 1.0 (10, scale 1) differs from 1.00 (100,
// scale 2); dates, times and timestamps compare their QDateTime.
bool operator==(const Value& a, const Value& b) {
    if (a.m_type != b.m_type)
        return false;
    switch (a.m_type) {
    case Value::Type::Null:
        return true;
    case Value::Type::Integer:
    case Value::Type::Boolean:
        return a.m_integer == b.m_integer;
    case Value::Type::Scaled:
        return a.m_integer == b.m_integer && a.m_scale == b.m_scale;
    case Value::Type::Double:
        return a.m_double == b.m_double;
    case Value::Type::Text:
        return a.m_text == b.m_text;
    case Value::Type::Blob:
        return a.m_bytes == b.m_bytes;
    default:
        return a.m_dateTime == b.m_dateTime;
    }
}

} // namespace qarvel::fb
