#pragma once

#include "data/Tdm.h"

#include <QString>

namespace qarvel::data {

// The secondary data module: utility statements on the accounting connection, the client's
// data read at start-up and the SQL-mode switch.
class TDmTCE {
public:
    explicit TDmTCE(Tdm& dm) : m_dm(dm) {}

    // The utility query: runs a select on dm.Conexao.
    fb::ResultSet Qr(const QString& sql, const std::vector<fb::Value>& parameters = {}) {
        return m_dm.Conexao.select(sql, parameters);
    }
    Tdm& dm() { return m_dm; }

    QString Mexer;     // exercise year as text
    QString CidadeCli; // the client's city
    QString NomeCli;   // left empty by the start-up
    int SQL_TAG = 0;   // 1 while SQL mode is on

private:
    Tdm& m_dm;
};

} // namespace qarvel::data
