#pragma once

#include "report/source/DataSource.h"

#include <QStringList>
#include <QVariant>

#include <vector>

namespace qarvel::report {

// Rows held in memory: for reports fed by values a module computed itself, and for samples.
class MemoryDataSource : public DataSource {
public:
    explicit MemoryDataSource(QStringList fields = {});

    // Appends a row; missing trailing values are null.
    void append(std::vector<QVariant> row);

    QStringList fieldNames() const override { return m_fields; }
    int rowCount() const override { return int(m_rows.size()); }
    void first() override { m_current = 0; }
    void next() override;
    bool eof() const override { return m_current >= m_rows.size(); }
    QVariant value(const QString& field) const override;

private:
    QStringList m_fields;
    std::vector<std::vector<QVariant>> m_rows;
    std::size_t m_current = 0;
};

} // namespace qarvel::report
