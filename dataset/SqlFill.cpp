/*
 * Builds dataset field definitions and cells from Firebird select results and hands them to
 * Dataset::loadRows. fieldFor maps each column's kind to a FieldDef, and cellFor converts each
 * value according to that definition. The two fill functions apply this to a buffered result or to
 * a statement as it is fetched. SQL nulls, empty texts and empty blobs all become null cells.
 */
#include "dataset/SqlFill.h"

#include "dataset/Dataset.h"

namespace qarvel::dataset {

namespace {

using Kind = fb::ColumnInfo::Kind;

// Time-of-day columns become date-times on the day zero of the accounting product's dates.
const QDate kDayZero(1899, 12, 30);

FieldDef fieldFor(const fb::ColumnInfo& column) {
    FieldDef def;
    def.name = column.name;
    switch (column.kind) {
    case Kind::Text:
        def.type = FieldType::String;
        def.size = column.size;
        break;
    case Kind::SmallInt:
        def.type = FieldType::SmallInt;
        break;
    case Kind::Integer:
        def.type = FieldType::Integer;
        break;
    case Kind::BigInt:
        def.type = FieldType::LargeInt;
        break;
    case Kind::Scaled:
        // Scales that Money can hold become exact currency, with precision 18 and the scale stored
        // as size. A column with more decimals than kScale becomes a float instead.
        if (column.scale <= format::Money::kScale) {
            def.type = FieldType::Currency;
            def.size = column.scale;
            def.precision = 18;
        } else {
            def.type = FieldType::Float;
        }
        break;
    case Kind::Double:
        def.type = FieldType::Float;
        break;
    case Kind::Date:
        def.type = FieldType::Date;
        break;
    // A time has no date of its own but is stored as a date-time; cellFor places it on kDayZero.
    case Kind::Time:
    case Kind::Timestamp:
        def.type = FieldType::DateTime;
        break;
    case Kind::TextBlob:
        def.type = FieldType::Memo;
        break;
    case Kind::BinaryBlob:
        def.type = FieldType::Blob;
        break;
    case Kind::Boolean:
        def.type = FieldType::Boolean;
        break;
    }
    return normalizedFieldDef(def);
}

Cell cellFor(const fb::Value& value, const FieldDef& def, const fb::ColumnInfo& column) {
    if (value.isNull())
        return Cell();
    switch (def.type) {
    case FieldType::String:
    case FieldType::Memo: {
        QString text = value.toString();
        // An empty text becomes null, matching the packet format, where an empty attribute is
        // null.
        return text.isEmpty() ? Cell() : Cell(std::move(text));
    }
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
        // An integer value that toInteger cannot give becomes 0 rather than null.
        return qint64(value.toInteger().value_or(0));
    case FieldType::Currency:
        return value.toMoney();
    case FieldType::Float:
        return value.toDouble();
    case FieldType::Date:
        return value.toDate();
    case FieldType::DateTime: {
        const QDateTime dateTime = value.toDateTime();
        // Example: a TIME of 14:30 becomes 1899-12-30 14:30, while a TIMESTAMP keeps its own date.
        const QDate date = column.kind == Kind::Time ? kDayZero : dateTime.date();
        return naiveDateTime(date, dateTime.time());
    }
    case FieldType::Boolean:
        return value.toBool();
    case FieldType::Blob: {
        QByteArray bytes = value.toBytes();
        return bytes.isEmpty() ? Cell() : Cell(std::move(bytes));
    }
    }
    return Cell();
}

} // namespace

void fillFromResult(Dataset& dataset, const fb::ResultSet& result) {
    std::vector<FieldDef> defs;
    for (const fb::ColumnInfo& column : result.columns)
        defs.push_back(fieldFor(column));
    std::vector<std::vector<Cell>> rows;
    rows.reserve(result.rows.size());
    for (const std::vector<fb::Value>& values : result.rows) {
        std::vector<Cell> cells;
        cells.reserve(defs.size());
        // A row with fewer values than columns gets fewer cells, and values beyond the columns are
        // ignored.
        for (std::size_t i = 0; i < defs.size() && i < values.size(); ++i)
            cells.push_back(cellFor(values[i], defs[i], result.columns[i]));
        rows.push_back(std::move(cells));
    }
    dataset.loadRows(defs, std::move(rows));
}

void fillFromStatement(Dataset& dataset, fb::Statement& statement) {
    std::vector<FieldDef> defs;
    for (int i = 0; i < statement.columnCount(); ++i)
        defs.push_back(fieldFor(statement.column(i)));
    std::vector<std::vector<Cell>> rows;
    // Rows are read until fetch reports no more, so the statement is exhausted afterwards.
    while (statement.fetch()) {
        std::vector<Cell> cells;
        cells.reserve(defs.size());
        for (int i = 0; i < int(defs.size()); ++i)
            cells.push_back(cellFor(statement.value(i), defs[std::size_t(i)], statement.column(i)));
        rows.push_back(std::move(cells));
    }
    dataset.loadRows(defs, std::move(rows));
}

} // namespace qarvel::dataset
