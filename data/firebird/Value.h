#pragma once

#include "data/format/Money.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <cstdint>
#include <optional>

namespace qarvel::fb {

// A column or parameter value as the Firebird client carries it. Scaled integers (NUMERIC and
// DECIMAL) keep their digits and scale, so money reaches the program exactly.
class Value {
public:
    enum class Type { Null, Integer, Scaled, Double, Text, Date, Time, Timestamp, Blob, Boolean };

    Value() = default;
    static Value integer(std::int64_t value);
    static Value scaled(std::int64_t digits, int scale);
    static Value money(format::Money value);
    static Value real(double value);
    static Value text(const QString& value);
    static Value date(const QDate& value);
    static Value time(const QTime& value);
    static Value timestamp(const QDateTime& value);
    static Value blob(const QByteArray& value);
    static Value boolean(bool value);

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }
    bool isNumeric() const;

    // Text as a plain program would show it: numbers with a point and their scale, dates as
    // dd/MM/yyyy, blobs as their bytes read as UTF-8, null as empty.
    QString toString() const;
    std::optional<std::int64_t> toInteger() const; // also from exact texts such as "12"
    double toDouble() const;
    format::Money toMoney() const; // null and non-numbers give zero
    QDate toDate() const;
    QDateTime toDateTime() const;
    QByteArray toBytes() const;
    bool toBool() const;

    std::int64_t scaledDigits() const { return m_integer; }
    int scale() const { return m_scale; }

    friend bool operator==(const Value& a, const Value& b);
    friend bool operator!=(const Value& a, const Value& b) { return !(a == b); }

private:
    Type m_type = Type::Null;
    std::int64_t m_integer = 0;
    int m_scale = 0;
    double m_double = 0;
    QString m_text;
    QByteArray m_bytes;
    QDateTime m_dateTime;
};

} // namespace qarvel::fb
