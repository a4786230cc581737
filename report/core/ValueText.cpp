/*
 * Chooses how a value prints from its runtime type: Money by its registered type id first, then
 * integer and floating types, dates, booleans and byte arrays, with QVariant's own text for the
 * rest. isNumericZero uses the same type tests, so blankWhenZero hides only Money, integer and
 * floating zeros, never empty text or false.
 */
#include "report/core/ValueText.h"

#include "data/format/Money.h"

#include <QDate>
#include <QDateTime>

namespace qarvel::report {

namespace {

// Bool is not in this list, so false never counts as a numeric zero.
bool isInteger(int type) {
    switch (type) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool isFloat(int type) {
    return type == QMetaType::Double || type == QMetaType::Float;
}

} // namespace

bool isNumericZero(const QVariant& value) {
    const int type = value.userType();
    if (type == qMetaTypeId<format::Money>())
        return value.value<format::Money>().isZero();
    if (isInteger(type))
        return value.toLongLong() == 0;
    if (isFloat(type))
        return value.toDouble() == 0.0;
    return false;
}

QString valueText(const format::Formatter& formatter, const QVariant& value, const QString& pattern,
                  bool blankWhenZero) {
    // Invalid and null values print empty before blankWhenZero or any pattern is considered.
    if (!value.isValid() || value.isNull())
        return QString();
    if (blankWhenZero && isNumericZero(value))
        return QString();
    const int type = value.userType();
    if (type == qMetaTypeId<format::Money>())
        return formatter.formatMoney(pattern, value.value<format::Money>());
    if (isInteger(type))
        return formatter.formatInteger(pattern, value.toLongLong());
    if (isFloat(type))
        return formatter.formatFloat(pattern, value.toDouble());
    // Dates and date-times both fall back to "ddddd" when no pattern is given.
    if (type == QMetaType::QDate) {
        return formatter.formatDate(pattern.isEmpty() ? QStringLiteral("ddddd") : pattern,
                                    value.toDate());
    }
    if (type == QMetaType::QDateTime) {
        return formatter.formatDateTime(pattern.isEmpty() ? QStringLiteral("ddddd") : pattern,
                                        value.toDateTime());
    }
    // Booleans print fixed words and ignore the pattern.
    if (type == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
    // Byte arrays print nothing.
    if (type == QMetaType::QByteArray)
        return QString();
    return value.toString();
}

} // namespace qarvel::report
