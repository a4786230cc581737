/*
 * Maps field types to their English names, groups them into integer, numeric and text kinds, and
 * brings a field definition's size and precision into the form its type expects.
 */
#include "dataset/FieldType.h"

namespace qarvel::dataset {

QString fieldTypeName(FieldType type) {
    switch (type) {
    case FieldType::String:
        return QStringLiteral("String");
    case FieldType::SmallInt:
        return QStringLiteral("SmallInt");
    case FieldType::Integer:
        return QStringLiteral("Integer");
    case FieldType::LargeInt:
        return QStringLiteral("LargeInt");
    case FieldType::Boolean:
        return QStringLiteral("Boolean");
    case FieldType::Date:
        return QStringLiteral("Date");
    case FieldType::DateTime:
        return QStringLiteral("DateTime");
    case FieldType::Float:
        return QStringLiteral("Float");
    case FieldType::Currency:
        return QStringLiteral("Currency");
    case FieldType::Memo:
        return QStringLiteral("Memo");
    case FieldType::Blob:
        return QStringLiteral("Blob");
    }
    // Reached only for a value outside the enumerators, which gets an empty name.
    return QString();
}

bool isIntegerType(FieldType type) {
    return type == FieldType::SmallInt || type == FieldType::Integer || type == FieldType::LargeInt;
}

bool isNumericType(FieldType type) {
    return isIntegerType(type) || type == FieldType::Float || type == FieldType::Currency;
}

bool isTextType(FieldType type) {
    return type == FieldType::String || type == FieldType::Memo;
}

FieldDef normalizedFieldDef(FieldDef def) {
    // Currency keeps a positive size and precision and fills non-positive ones with the defaults,
    // so size 0 becomes four decimals. Every other type except String drops both. String keeps its
    // character limit but loses precision.
    if (def.type == FieldType::Currency) {
        if (def.size <= 0)
            def.size = kDefaultCurrencyDecimals;
        if (def.precision <= 0)
            def.precision = kDefaultCurrencyPrecision;
    } else if (def.type != FieldType::String) {
        def.size = 0;
        def.precision = 0;
    } else {
        def.precision = 0;
    }
    return def;
}

} // namespace qarvel::dataset
