#pragma once

#include "report/source/DataSource.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <vector>

namespace qarvel::report {

// The rows of a pipeline read once at the start of a layout. Moving a kept-together group to
// the next page lays its rows out again, which a forward-only source could not do.
class RowCache {
public:
    RowCache() = default;
    explicit RowCache(DataSource& source);

    int rowCount() const { return int(m_rows.size()); }
    // -1 for an unknown field (case-insensitive, as field names are in the databases).
    int column(const QString& field) const;
    const QVariant& value(int row, int column) const;
    QVariant value(int row, const QString& field) const;

private:
    QHash<QString, int> m_columns; // upper-cased name -> column
    std::vector<std::vector<QVariant>> m_rows;
};

} // namespace qarvel::report
