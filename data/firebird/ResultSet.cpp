/*
 * Reads a whole select into memory and looks values up by column name. readAll copies the
 * statement's column descriptions, then calls fetch until it reports no more rows, copying every
 * column of each row. The statement must already be executed: without an open cursor, fetch
 * returns false at once and the result has columns but no rows.
 */
#include "data/firebird/ResultSet.h"

namespace qarvel::fb {

int ResultSet::columnIndex(const QString& name) const {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

Value ResultSet::value(std::size_t row, const QString& name) const {
    const int column = columnIndex(name);
    // A negative row cannot occur because row is unsigned; an unknown name gives -1 and so a null
    // Value.
    if (row >= rows.size() || column < 0)
        return Value();
    return rows[row][std::size_t(column)];
}

ResultSet ResultSet::readAll(Statement& statement) {
    ResultSet result;
    for (int i = 0; i < statement.columnCount(); ++i)
        result.columns.push_back(statement.column(i));
    while (statement.fetch()) {
        std::vector<Value> row;
        row.reserve(result.columns.size());
        for (int i = 0; i < statement.columnCount(); ++i)
            row.push_back(statement.value(i));
        result.rows.push_back(std::move(row));
    }
    return result;
}

} // namespace qarvel::fb
