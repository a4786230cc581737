/*
 * Keeps rows in a vector with a cursor index; first, next and eof move and test the cursor, and
 * value finds a field's column by name in the current row.
 */
#include "report/core/MemoryDataSource.h"

namespace qarvel::report {

MemoryDataSource::MemoryDataSource(QStringList fields) : m_fields(std::move(fields)) {}

void MemoryDataSource::append(std::vector<QVariant> row) {
    // Short rows are padded with nulls and long rows are truncated.
    row.resize(std::size_t(m_fields.size()));
    m_rows.push_back(std::move(row));
}

void MemoryDataSource::next() {
    if (m_current < m_rows.size())
        ++m_current;
}

QVariant MemoryDataSource::value(const QString& field) const {
    const int column = m_fields.indexOf(field);
    // An unknown field, or a cursor past the last row, gives a null QVariant.
    if (column < 0 || eof())
        return QVariant();
    return m_rows[m_current][std::size_t(column)];
}

} // namespace qarvel::report
