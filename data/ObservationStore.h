#pragma once

#include "data/Connection.h"

#include <QString>

namespace qarvel::data {

// The monthly observation of an annex, kept in RO_OBS by instruction, annex, year and month.
class ObservationStore {
public:
    explicit ObservationStore(Connection& connection) : m_connection(connection) {}

    static const QString kSelectSql;

    // The stored text; empty when the month has no row yet.
    QString load(const QString& ins, const QString& anexo, int ano, int mes);
    // Inserts or replaces the month's row.
    void save(const QString& ins, const QString& anexo, int ano, int mes, const QString& text);

private:
    Connection& m_connection;
};

} // namespace qarvel::data
