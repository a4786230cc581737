#pragma once

#include "data/format/Money.h"
#include "dataset/FieldType.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>
#include <variant>

namespace qarvel::dataset {

// One stored value. The alternative follows the field type: texts and memos QString, the
// integer kinds qint64, Float double, Currency Money, Boolean bool, Date QDate, DateTime
// QDateTime (kept in UTC so no time zone shifts it), Blob QByteArray. Null is monostate; empty
// texts and blobs are stored as null.
using Cell = std::variant<std::monostate, qint64, double, bool, QDate, QDateTime, format::Money,
                          QString, QByteArray>;

inline bool isNull(const Cell& cell) {
    return std::holds_alternative<std::monostate>(cell);
}

// Converts `value` to the representation of `type`; `fieldName` names the field in error
// messages. Impossible conversions throw data::AppError with the texts the error handler
// knows ("'x' is not a valid integer value", "'x' is not a valid date", range errors ...).
Cell convertCell(const Cell& value, FieldType type, const QString& fieldName);
Cell cellFromVariant(const QVariant& value, FieldType type, const QString& fieldName);

// Plain text of a value: numbers with a point, dates as dd/MM/yyyy, booleans True/False.
QString cellToString(const Cell& cell);
QVariant cellToVariant(const Cell& cell);

// A date-time without time zone: the same wall-clock reading in UTC.
QDateTime naiveDateTime(const QDate& date, const QTime& time);

// Orders two values of one field type: null first, texts by compareText.
int compareCells(const Cell& a, const Cell& b);

// Text under which a key value is matched against another dataset's key: equal numbers of
// different kinds give the same text. Null gives a null QString.
QString keyText(const Cell& cell);

// Exact decimal text ("-12.345", "7", "1,5") as Money; nullopt when not a number or out of
// range. More than four decimals are rounded half away from zero.
std::optional<format::Money> parseExactMoney(QStringView text);
// Money as the shortest exact text: "1234.5", "-7", "0.0001".
QString moneyText(format::Money value);

// Dates as a user types them: dd/mm/yyyy or yyyy-mm-dd; date-times add " hh:mm[:ss]" or
// "Thh:mm[:ss]".
QDate parseDateText(QStringView text);
QDateTime parseDateTimeText(QStringView text);

} // namespace qarvel::dataset
