/*
 * Wires the before-connect hooks of the two connections and decides which database file each one
 * attaches to. Conexao's hook checks the driver and the configuration file, derives the file name
 * from the exercise year, probes the database and only then sets the attach parameters.
 * ConexaoPCASP's hook does the same for one fixed file name. Every failure goes through fatal,
 * which shows the message and throws TerminateProgram, so nothing after it in a hook runs.
 */
#include "data/Tdm.h"

#include "data/ConnectionParams.h"
#include "data/DocumentStore.h"
#include "data/OpenFailure.h"
#include "data/error/Errors.h"

#include <QLibrary>
#include <QRegularExpression>

namespace qarvel::data {

namespace {

const QString kDatabaseErrorCaption = QStringLiteral("Erro na Base de Dados");
const QString kSection = QStringLiteral("VORN");

} // namespace

// Lists payment orders with COMP = 'S' whose cheque total differs from their apportionment total,
// both rounded to NUMERIC(15,2): cheques of 100.00 against an apportionment of 99.99 are listed.
// An order with no rows on one side has a NULL sum, so the comparison is not true and the order is
// left out.
const QString Tdm::kNotificaRateioSql = QStringLiteral(
    "SELECT ORDPAG.ORDPG, "
    "CAST((SELECT SUM(CHEQORD.VALOR) FROM CHEQORD WHERE CHEQORD.ORDPG = ORDPAG.ORDPG) "
    "AS NUMERIC(15,2)) AS PAGO, "
    "CAST((SELECT SUM(RATEIO_PAGAMENTO.VALOR) FROM RATEIO_PAGAMENTO "
    "WHERE RATEIO_PAGAMENTO.ORDPG = ORDPAG.ORDPG) AS NUMERIC(15,2)) AS RATEIO "
    "FROM ORDPAG WHERE ORDPAG.COMP = 'S' AND "
    "CAST((SELECT SUM(CHEQORD.VALOR) FROM CHEQORD WHERE CHEQORD.ORDPG = ORDPAG.ORDPG) "
    "AS NUMERIC(15,2)) <> "
    "CAST((SELECT SUM(RATEIO_PAGAMENTO.VALOR) FROM RATEIO_PAGAMENTO "
    "WHERE RATEIO_PAGAMENTO.ORDPG = ORDPAG.ORDPG) AS NUMERIC(15,2))");

Tdm::Tdm(const Configuration& configuration, const ServiceAccount& account, Interaction& ui,
         std::function<bool()> driverPresent)
    : m_configuration(configuration), m_account(account), m_ui(ui),
      m_driverPresent(std::move(driverPresent)) {
    // The hooks capture this, so this Tdm must outlive both connections' use of them.
    Conexao.beforeConnect = [this](Connection& c) {
        beforeConnectConexao(c);
    };
    // Runs after each successful connect of Conexao and resets its Tag to 0.
    Conexao.afterConnect = [](Connection& c) {
        c.Tag = 0;
    };
    ConexaoPCASP.beforeConnect = [this](Connection& c) {
        beforeConnectPcasp(c);
    };
    // The register starts on Conexao with db -1.
    CadCli = std::make_unique<TCadCli>(Conexao, -1);
}

Tdm::~Tdm() = default;

// The message is shown before the throw because the exception itself carries only the cause.
void Tdm::fatal(const QString& text, TerminateProgram::Cause cause) {
    m_ui.inform(kDatabaseErrorCaption, text, MessageIcon::Error);
    throw TerminateProgram(cause);
}

void Tdm::beforeConnectConexao(Connection& connection) {
    if (!m_driverPresent())
        fatal(QStringLiteral("Um arquivo DLL necessário para o correto funcionamento do sistema "
                             "não foi encontrado (dbxfb.dlll) !!! \n\nSOLUÇÃO:\nFaça atualização "
                             "do sistema utilizando o atualizador automático e marque a opção "
                             "\"Biblioteca para Conexão Nova\" .\n\nO Sistema será finalizado."));
    // The connection is closed before its parameters are replaced, so a reconnect always attaches
    // with freshly read settings.
    connection.close();

    const IniFile& ini = m_configuration.readVornIni();
    const auto configuration = TerminateProgram::Cause::Configuration;
    if (!ini.exists())
        fatal(QStringLiteral("Arquivo de configuração ") + ini.path() +
                  QStringLiteral(" não encontrado!!! O Sistema será finalizado."),
              configuration);
    if (!ini.readable())
        fatal(QStringLiteral("Arquivo de configuração ") + ini.path() + u' ' +
                  ini.unreadableReason() + QStringLiteral("!!! O Sistema será finalizado."),
              configuration);
    // A missing or empty key falls back to 2007. Any other value must be exactly four digits: "24"
    // or "2024 " ends the program with the configuration cause.
    QString year = ini.readString(kSection, QStringLiteral("ano"));
    if (year.isEmpty())
        year = QStringLiteral("2007");
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    if (!fourDigits.match(year).hasMatch())
        fatal(QStringLiteral("O ano do exercício informado no arquivo ") + ini.path() +
                  QStringLiteral(" (chave Ano) não é válido: \"") + year +
                  QStringLiteral("\"!!! O Sistema será finalizado."),
              configuration);

    // With year 2024 the file is VORN2024.FDB, and the attach path is RETORNA_CAMINHO("B")
    // followed by that name.
    const QString fileName = QStringLiteral("VORN") + year + QStringLiteral(".FDB");
    probe(DatabaseTarget::Which::Accounting, fileName, QStringLiteral("D"));
    // The probe runs first, so a database that does not open ends the program with a reasoned
    // message before any attach is tried.
    fb::AttachParams params =
        conexaoParams(m_configuration.RETORNA_CAMINHO(QStringLiteral("B")) + fileName, m_account);
    params.connectTimeoutSeconds = m_configuration.connectTimeoutSeconds();
    connection.setParams(params, readCommittedWait());
}

void Tdm::beforeConnectPcasp(Connection& connection) {
    connection.close();
    const QString fileName = QStringLiteral("TCE_PCASP.FDB");
    probe(DatabaseTarget::Which::ChartOfAccounts, fileName, QStringLiteral("TD"));
    fb::AttachParams params = conexaoPcaspParams(
        m_configuration.RETORNA_CAMINHO(QStringLiteral("TB")) + fileName, m_account);
    params.connectTimeoutSeconds = m_configuration.connectTimeoutSeconds();
    connection.setParams(params, readCommittedWait());
}

// Returns quietly when probeDatabase reports no error. Otherwise it fills in the target for the
// message and calls fatal with the default Database cause.
void Tdm::probe(DatabaseTarget::Which which, const QString& fileName, const QString& kind) {
    const std::optional<fb::FirebirdError> error =
        m_configuration.probeDatabase(fileName, kind, m_account);
    if (!error)
        return;
    const VornSettings& settings = m_configuration.readVornSettings();
    DatabaseTarget target;
    target.which = which;
    target.fileName = fileName;
    // The accounting database is reported on servidor and the chart of accounts on servidorTabdef,
    // which VornSettings fills from servidor when its own key is empty.
    target.server =
        which == DatabaseTarget::Which::Accounting ? settings.servidor : settings.servidorTabdef;
    target.user = m_account.user;
    target.timeoutSeconds = m_configuration.connectTimeoutSeconds();
    fatal(openFailureMessage(*error, target));
}

fb::ResultSet Tdm::QryNotificaRateio() {
    return Conexao.select(kNotificaRateioSql);
}

bool Tdm::XML_DB_EXISTE(const QString& path) {
    // Each document-store call builds a new DocumentStore on Conexao, so no store state is kept
    // between calls.
    return DocumentStore(Conexao).exists(path);
}

void Tdm::LOAD_XML_DB(dataset::Dataset& dataset, const QString& path) {
    DocumentStore(Conexao).load(dataset, path);
}

void Tdm::SAVE_XML_DB(dataset::Dataset& dataset, const QString& path) {
    DocumentStore(Conexao).save(dataset, path);
}

bool Tdm::XML_DB_DELETE(const QString& path) {
    return DocumentStore(Conexao).remove(path);
}

// A null module or a module without a register yields an empty clause instead of failing.
QString FILTRO_DB(Tdm* dm, const QString& alias, const QString& keyword) {
    if (!dm || !dm->CadCli)
        return QString();
    return dm->CadCli->FiltraDB(alias, keyword);
}

bool firebirdClientAvailable() {
    // Asks QLibrary for fbclient with major version 2. Success means only that loading it worked.
    QLibrary client(QStringLiteral("fbclient"), 2);
    return client.load();
}

} // namespace qarvel::data
