/*
 * Keeps running sums over QVariants. toNumber sorts each value into a Number with one active
 * field. addToSum then picks Money, integer or double arithmetic from the kinds of the running sum
 * and the new value. Strings count only when Money::parse accepts them.
 */
#include "report/core/VariableMath.h"

#include "data/format/Money.h"

namespace qarvel::report {

namespace {

using format::Money;

enum class NumberKind { None, Integer, Float, Money };

// Only the field matching kind holds the value; the others keep their defaults.
struct Number {
    NumberKind kind = NumberKind::None;
    qlonglong integer = 0;
    double real = 0;
    Money money;
};

Number toNumber(const QVariant& value) {
    Number n;
    if (!value.isValid() || value.isNull())
        return n;
    const int type = value.userType();
    if (type == qMetaTypeId<Money>()) {
        n.kind = NumberKind::Money;
        n.money = value.value<Money>();
        return n;
    }
    switch (type) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    // Bool counts as an integer here, so true adds 1 to a sum.
    case QMetaType::Bool:
        n.kind = NumberKind::Integer;
        n.integer = value.toLongLong();
        return n;
    case QMetaType::Double:
    case QMetaType::Float:
        n.kind = NumberKind::Float;
        n.real = value.toDouble();
        return n;
    case QMetaType::QString:
        // A string that Money::parse rejects stays None and adds nothing.
        if (const auto parsed = Money::parse(value.toString())) {
            n.kind = NumberKind::Money;
            n.money = *parsed;
        }
        return n;
    default:
        return n;
    }
}

Money asMoney(const Number& n) {
    switch (n.kind) {
    case NumberKind::Money:
        return n.money;
    case NumberKind::Integer:
        return Money::fromDecimal(n.integer, 0);
    case NumberKind::Float:
        return Money::fromDouble(n.real);
    case NumberKind::None:
        break;
    }
    return Money();
}

double asDouble(const Number& n) {
    return n.kind == NumberKind::Integer ? double(n.integer) : n.real;
}

} // namespace

QVariant addToSum(const QVariant& sum, const QVariant& value) {
    const Number add = toNumber(value);
    if (add.kind == NumberKind::None)
        return sum;
    const Number total = toNumber(sum);
    // A null or non-numeric sum restarts from integer 0; an invalid sum plus 2.5 gives 0 + 2.5 =
    // 2.5 as a double.
    if (total.kind == NumberKind::None)
        return addToSum(QVariant(qlonglong(0)), value);
    // Money wins over every other kind: integer 3 plus a money value gives money.
    if (total.kind == NumberKind::Money || add.kind == NumberKind::Money)
        return QVariant::fromValue(asMoney(total) + asMoney(add));
    if (total.kind == NumberKind::Integer && add.kind == NumberKind::Integer)
        return QVariant(total.integer + add.integer);
    // An integer mixed with a float gives a double, so 3 + 0.5 = 3.5.
    return QVariant(asDouble(total) + asDouble(add));
}

} // namespace qarvel::report
