#pragma once

#include <QString>

namespace qarvel::dataset {

// What a field holds. Texts and memos are QString, the integer kinds qint64, Float a double,
// Currency a format::Money, Blob bytes.
enum class FieldType {
    String,
    SmallInt,
    Integer,
    LargeInt,
    Boolean,
    Date,
    DateTime,
    Float,
    Currency,
    Memo,
    Blob
};

// Data fields hold stored values; calculated fields are filled per row by the dataset's
// handler; lookup fields read another dataset.
enum class FieldKind { Data, Calculated, Lookup };

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    // Characters for strings (0: no limit); decimals for currency.
    int size = 0;
    // Total digits for currency.
    int precision = 0;
    bool required = false;

    friend bool operator==(const FieldDef& a, const FieldDef& b) {
        return a.name == b.name && a.type == b.type && a.size == b.size &&
               a.precision == b.precision && a.required == b.required;
    }
    friend bool operator!=(const FieldDef& a, const FieldDef& b) { return !(a == b); }
};

// The English type name used in error messages ("String", "Integer", ...).
QString fieldTypeName(FieldType type);
bool isIntegerType(FieldType type);
bool isNumericType(FieldType type);
bool isTextType(FieldType type);

// Currency fields keep four decimals unless told otherwise.
constexpr int kDefaultCurrencyDecimals = 4;
constexpr int kDefaultCurrencyPrecision = 19;

// Fills the defaults a definition leaves open (currency decimals and precision).
FieldDef normalizedFieldDef(FieldDef def);

} // namespace qarvel::dataset
