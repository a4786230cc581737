/*
 * Builds a fresh installation for one exercise year and a main data module over it. It then seeds
 * the two databases the chart-of-accounts engine reads. State rows go into the chart database
 * through a RowWriter on an attachment of their own. Register rows go through the installation's
 * scenario writer. engine() puts a TPCASP on a TPCASPDataVORN that reads through the shared data
 * module, so rows must be written before the engine that should see them is built.
 */
#include "tests/pcasp/PcaspDatabase.h"

#include "data/ConnectionParams.h"
#include "pcasp/TPCASPDataVORN.h"

namespace qarvel::test {

// Members initialise in declaration order, and m_test and m_ui come before m_dm, so the
// configuration, account and interaction handed to the Tdm already exist. The lambda passed always
// answers true.
PcaspDatabase::PcaspDatabase(int year)
    : m_test(year), m_dm(std::make_unique<data::Tdm>(m_test.configuration(), m_test.account(), m_ui,
                                                     [] { return true; })) {}

void PcaspDatabase::writePcasp(const std::function<void(fixture::RowWriter&)>& rows) const {
    // Each call opens its own attachment on the installation's chart database with the account's
    // credentials.
    fb::Attachment attachment(
        data::conexaoPcaspParams(m_test.installation().pcaspDatabase(), m_test.account()));
    fixture::RowWriter writer(attachment);
    rows(writer);
    // Commit runs after the callback, so all the rows the callback wrote are committed together.
    // If the callback throws, commit is never reached.
    writer.commit();
}

void PcaspDatabase::state(const QString& uf, const QString& revenue, const QString& expense,
                          const QString& chart, const QString& first) const {
    writePcasp([&](fixture::RowWriter& rows) {
        rows.insert("ESTADOS_PCASP", {{"UF", fixture::text(uf)},
                                      {"UTILIZA_RECEITA_PADRAO", fixture::text(revenue)},
                                      {"UTILIZA_DESPESA_PADRAO", fixture::text(expense)},
                                      {"UTILIZA_PLANO_PADRAO", fixture::text(chart)},
                                      {"EXERC_INICIAL", fixture::text(first)}});
    });
}

void PcaspDatabase::client(const QString& year, const QString& uf, const QString& cnpj,
                           const QString& pcasp) const {
    m_test.write([&](fixture::Scenario& s) {
        s.rows().insert("CADCLI", {{"MEXER", fixture::text(year)},
                                   {"EST", fixture::text(uf)},
                                   {"CGC", fixture::text(cnpj)},
                                   {"PCASP", fixture::text(pcasp)}});
    });
}

std::shared_ptr<pcasp::TPCASP> PcaspDatabase::engine(const QString& uf, const QString& year,
                                                     int db) {
    // Every call builds a new engine with a new data reader over the same data module. db defaults
    // to -1.
    return std::make_shared<pcasp::TPCASP>(uf, year, std::make_shared<pcasp::TPCASPDataVORN>(*m_dm),
                                           db);
}

} // namespace qarvel::test
