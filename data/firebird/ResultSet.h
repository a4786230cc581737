#pragma once

#include "data/firebird/Statement.h"
#include "data/firebird/Value.h"

#include <vector>

namespace qarvel::fb {

// Every row of a select, read at once.
struct ResultSet {
    std::vector<ColumnInfo> columns;
    std::vector<std::vector<Value>> rows;

    bool isEmpty() const { return rows.empty(); }
    int columnIndex(const QString& name) const; // case-insensitive; -1 when absent
    // The value of a named column; null when the row or the column does not exist.
    Value value(std::size_t row, const QString& name) const;

    static ResultSet readAll(Statement& statement);
};

} // namespace qarvel::fb
