#pragma once

#include "data/ScriptedInteraction.h"
#include "data/Tdm.h"
#include "fixture/RowWriter.h"
#include "pcasp/TPCASP.h"
#include "tests/support/TestInstallation.h"

#include <functional>
#include <memory>

namespace qarvel::test {

// A fresh installation with the main data module over it, for building engines.
class PcaspDatabase {
public:
    explicit PcaspDatabase(int year = 2023);

    TestInstallation& installation() { return m_test; }
    data::Tdm& dm() { return *m_dm; }
    data::ScriptedInteraction& ui() { return m_ui; }

    // Writes rows into the chart-of-accounts database and commits them.
    void writePcasp(const std::function<void(fixture::RowWriter&)>& rows) const;
    // One ESTADOS_PCASP row; flags "S"/"N", first year as text.
    void state(const QString& uf, const QString& revenue, const QString& expense,
               const QString& chart, const QString& first) const;
    // The register row: exercise year, state, CNPJ and the PCASP flag.
    void client(const QString& year, const QString& uf, const QString& cnpj = "12.345.678/0001-90",
                const QString& pcasp = "S") const;

    std::shared_ptr<pcasp::TPCASP> engine(const QString& uf, const QString& year, int db = -1);

private:
    TestInstallation m_test;
    data::ScriptedInteraction m_ui;
    std::unique_ptr<data::Tdm> m_dm;
};

} // namespace qarvel::test
