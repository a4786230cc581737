#pragma once

#include "data/SignatureCheck.h"
#include "data/Tdm.h"
#include "dataset/Dataset.h"

#include <QString>

namespace qarvel::data {

// The secondary data module: utility statements on the accounting connection, the client's
// data read at start-up, the SQL-mode switch and the signature settings of the reports.
class TDmTCE {
public:
    explicit TDmTCE(Tdm& dm) : m_dm(dm) {}

    // The utility query: runs a select on dm.Conexao.
    fb::ResultSet Qr(const QString& sql, const std::vector<fb::Value>& parameters = {}) {
        return m_dm.Conexao.select(sql, parameters);
    }
    Tdm& dm() { return m_dm; }

    // Loads the signature document and leaves CdsAssinatura on the row of `entity`.
    bool VerificaAssinatura(const QString& entity) {
        return checkSignatures(m_dm, CdsAssinatura, entity);
    }

    QString Mexer;     // exercise year as text
    QString CidadeCli; // the client's city
    QString NomeCli;   // left empty by the start-up
    int SQL_TAG = 0;   // 1 while SQL mode is on
    // The signature settings, read by the reports' signature blocks (pipeline DBPAssinatura).
    dataset::Dataset CdsAssinatura{QStringLiteral("CdsAssinatura")};

private:
    Tdm& m_dm;
};

} // namespace qarvel::data
