#pragma once

#include "data/Configuration.h"
#include "data/Connection.h"
#include "data/Interaction.h"
#include "data/OpenFailure.h"
#include "data/ServiceAccount.h"
#include "data/TCadCli.h"
#include "data/error/Errors.h"

#include <functional>
#include <memory>

namespace qarvel::dataset {
class Dataset;
}

namespace qarvel::data {

// The main data module: the accounting connection Conexao, the chart-of-accounts connection
// ConexaoPCASP (opened on first use) and the entity register. The before-connect checks end
// the program with a message when the database layer is missing or a database does not open,
// saying why; a server that does not answer gives up after the connection timeout.
class Tdm {
public:
    // `driverPresent` tells whether the database driver library can be used.
    Tdm(const Configuration& configuration, const ServiceAccount& account, Interaction& ui,
        std::function<bool()> driverPresent);
    ~Tdm();

    Connection Conexao{QStringLiteral("Conexao")};
    Connection ConexaoPCASP{QStringLiteral("ConexaoPCASP")};
    std::unique_ptr<TCadCli> CadCli;

    const Configuration& configuration() const { return m_configuration; }
    const ServiceAccount& serviceAccount() const { return m_account; }

    // Payment orders whose cheques and apportionment differ.
    fb::ResultSet QryNotificaRateio();

    // The document store on Conexao (see DocumentStore).
    bool XML_DB_EXISTE(const QString& path);
    void LOAD_XML_DB(dataset::Dataset& dataset, const QString& path);
    void SAVE_XML_DB(dataset::Dataset& dataset, const QString& path);
    bool XML_DB_DELETE(const QString& path);

    static const QString kNotificaRateioSql;

private:
    void beforeConnectConexao(Connection& connection);
    void beforeConnectPcasp(Connection& connection);
    // Ends the program with the cause's message when the database does not open.
    void probe(DatabaseTarget::Which which, const QString& fileName, const QString& kind);
    [[noreturn]] void fatal(const QString& text,
                            TerminateProgram::Cause cause = TerminateProgram::Cause::Database);

    const Configuration& m_configuration;
    ServiceAccount m_account;
    Interaction& m_ui;
    std::function<bool()> m_driverPresent;
};

// The entity clause of the register of `dm`, or an empty text when there is none.
QString FILTRO_DB(Tdm* dm, const QString& alias, const QString& keyword);

// Whether the Firebird client library this program talks through can be loaded.
bool firebirdClientAvailable();

} // namespace qarvel::data
