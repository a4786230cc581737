#pragma once

#include "data/Interaction.h"
#include "data/SignatureCheck.h"
#include "data/Tdm.h"
#include "dataset/Dataset.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace qarvel::data {

// The secondary data module: utility statements on the accounting connection, the client's
// data read at start-up, SQL mode with its listing of an annex's statements, and the signature
// settings of the reports.
class TDmTCE {
public:
    TDmTCE(Tdm& dm, Interaction& ui) : m_dm(dm), m_ui(ui) {}

    // The utility query: runs a select on dm.Conexao.
    fb::ResultSet Qr(const QString& sql, const std::vector<fb::Value>& parameters = {}) {
        return m_dm.Conexao.select(sql, parameters);
    }
    Tdm& dm() { return m_dm; }
    Interaction& ui() { return m_ui; }

    // The listing of SQL mode; every form does nothing while the mode is off.
    // Header, one statement and show in one call.
    void SQL_ANEXOS(const QString& instruction, const QString& model, const QString& sql);
    // Header only, for annexes that list several statements.
    void SQL_ANEXOS(const QString& instruction, const QString& model);
    // One statement.
    void SQL_ANEXOS(const QString& sql);
    // Shows the listing and starts a fresh one.
    void SQL_ANEXOS();

    // Loads the signature document and leaves CdsAssinatura on the row of `entity`.
    bool VerificaAssinatura(const QString& entity) {
        return checkSignatures(m_dm, m_ui, CdsAssinatura, entity);
    }

    QString Mexer;     // exercise year as text
    QString CidadeCli; // the client's city
    QString NomeCli;   // the client's name, for headers without an entity
    int SQL_TAG = 0;   // 1 while SQL mode is on
    // The signature settings, read by the reports' signature blocks (pipeline DBPAssinatura).
    dataset::Dataset CdsAssinatura{QStringLiteral("CdsAssinatura")};

private:
    QStringList& listing();

    Tdm& m_dm;
    Interaction& m_ui;
    std::optional<QStringList> m_listing;
};

} // namespace qarvel::data
