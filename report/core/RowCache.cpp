/*
 * Copies each row of a DataSource into memory once, storing values in fieldNames() order, so rows
 * can be read again by index in any order. Lookups by name go through a map from upper-cased field
 * name to column position.
 */
#include "report/core/RowCache.h"

namespace qarvel::report {

namespace {
const QVariant kNull;
}

RowCache::RowCache(DataSource& source) {
    const QStringList fields = source.fieldNames();
    for (int i = 0; i < fields.size(); ++i)
        m_columns.insert(fields[i].toUpper(), i);
    const int expected = source.rowCount();
    // A zero or negative count only skips the reservation; rows are still read until eof.
    if (expected > 0)
        m_rows.reserve(std::size_t(expected));
    for (source.first(); !source.eof(); source.next()) {
        std::vector<QVariant> row;
        row.reserve(std::size_t(fields.size()));
        for (const QString& field : fields)
            row.push_back(source.value(field));
        m_rows.push_back(std::move(row));
    }
}

int RowCache::column(const QString& field) const {
    return m_columns.value(field.toUpper(), -1);
}

const QVariant& RowCache::value(int row, int column) const {
    // Out-of-range indices, including the -1 that column() gives for an unknown field, return the
    // shared null value.
    if (row < 0 || column < 0 || std::size_t(row) >= m_rows.size())
        return kNull;
    const auto& values = m_rows[std::size_t(row)];
    return std::size_t(column) < values.size() ? values[std::size_t(column)] : kNull;
}

QVariant RowCache::value(int row, const QString& field) const {
    return value(row, column(field));
}

} // namespace qarvel::report
