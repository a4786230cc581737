/*
 * Carries out the database steps of start-up on the two accounting data modules and provides the
 * free functions behind the window's month, entity and payment-apportionment choices. StartUp
 * holds the modules and, made on demand, a separate attachment to the script database.
 * installProcedures closes the main connection while that attachment runs the scripts, then drops
 * the attachment and reopens the connection whether the scripts succeed or throw. readClient fills
 * the run context and TDmTCE from CADCLI, which changeMonth reads again on each call.
 */
#include "annexes/common/StartUp.h"

#include "data/CommonRoutines.h"
#include "data/ConnectionParams.h"
#include "data/ProcedureInstallation.h"
#include "data/SqlText.h"
#include "data/error/Errors.h"
#include "data/firebird/FirebirdError.h"
#include "data/format/Formatter.h"

namespace qarvel::annexes {

StartUp::StartUp(data::Tdm& dm, data::TDmTCE& dmTce) : m_dm(dm), m_dmTce(dmTce) {}

StartUp::~StartUp() = default;

void StartUp::connect() {
    m_dm.Conexao.open();
}

QString StartUp::scriptDatabasePath() const {
    const data::Configuration& configuration = m_dm.configuration();
    const QString year =
        configuration.readVornIni().readString(QStringLiteral("VORN"), QStringLiteral("ano"));
    // The path joins RETORNA_CAMINHO("B"), the literal VORN, the ano value and .FDB; with ano 2021
    // it ends in VORN2021.FDB.
    return configuration.RETORNA_CAMINHO(QStringLiteral("B")) + QStringLiteral("VORN") + year +
           QStringLiteral(".FDB");
}

void StartUp::connectScriptDatabase() {
    // The old attachment is released first, so a failed connect leaves m_scriptDatabase empty and
    // the next runScripts tries again.
    m_scriptDatabase.reset();
    fb::AttachParams params = data::conexaoParams(scriptDatabasePath(), m_dm.serviceAccount());
    params.connectTimeoutSeconds = m_dm.configuration().connectTimeoutSeconds();
    m_scriptDatabase = std::make_unique<fb::Attachment>(params);
}

void StartUp::ensureErroException() {
    // The check is a lambda because it runs twice: before creating the exception and again after a
    // failed create.
    const auto exists = [this] {
        return !m_dmTce
                    .Qr(QStringLiteral(
                        "select * from RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = 'ERRO' "))
                    .isEmpty();
    };
    if (exists())
        return;
    try {
        m_dm.Conexao.execute(QStringLiteral("CREATE EXCEPTION ERRO '' "));
    } catch (const fb::FirebirdError&) {
        // Another workstation starting at the same moment may have created it first.
        if (!exists())
            throw;
    }
}

void StartUp::readClient(data::RunContext& context) {
    const fb::ResultSet rows = m_dm.Conexao.select(QStringLiteral("select * from cadcli"));
    const QString mexer = rows.value(0, QStringLiteral("MEXER")).toString();
    bool ok = false;
    // ANO takes the whole trimmed MEXER as an integer, while mexer keeps only its first four
    // characters; a value that does not parse sets ANO to 0 and throws before mexer and TDmTCE
    // change.
    context.ANO = mexer.trimmed().toInt(&ok);
    if (!ok)
        throw data::conversionError(u'\'' + mexer +
                                    QStringLiteral("' is not a valid integer value"));
    context.mexer = mexer.left(4);
    m_dmTce.Mexer = mexer;
    m_dmTce.CidadeCli = rows.value(0, QStringLiteral("CID")).toString();
    // Headers without an entity name the client; left empty they would name no one.
    m_dmTce.NomeCli = rows.value(0, QStringLiteral("CLNT1")).toString();
}

void StartUp::installProcedures(int exerciseYear, const InstallationScripts& scripts) {
    // The main connection stays closed while the scripts run; on both paths out the script
    // attachment is dropped and the connection reopened, so the next install connects anew.
    m_dm.Conexao.close();
    try {
        runScripts(exerciseYear, scripts);
    } catch (...) {
        m_scriptDatabase.reset();
        m_dm.Conexao.open();
        throw;
    }
    m_scriptDatabase.reset();
    m_dm.Conexao.open();
}

void StartUp::runScripts(int exerciseYear, const InstallationScripts& scripts) {
    if (!m_scriptDatabase)
        connectScriptDatabase();
    data::ProcedureInstallation installation(*m_scriptDatabase, scripts.procedures);
    try {
        // Only exercise 2020 passes the rule script; any other year passes an empty string.
        installation.install(exerciseYear == 2020 ? scripts.rules2020 : QString());
    } catch (const fb::FirebirdError& error) {
        // The Firebird error is rethrown with the Portuguese explanation placed before the
        // database's own text.
        throw error.explained(
            QStringLiteral("Os procedimentos do QARVEL não foram instalados e o banco de dados "
                           "ficou como estava.\nO seguinte erro ocorreu:"));
    }
}

int defaultMonthIndex(int exerciseYear, const QDate& today) {
    // Indices are zero-based months: in March of the exercise year the result is 3 - 2 = 1,
    // February; in January it is 0 rather than -1.
    if (exerciseYear == today.year())
        return today.month() == 1 ? 0 : today.month() - 2;
    if (exerciseYear < today.year())
        return 11;
    return -1;
}

void changeMonth(data::TDmTCE& dmTce, data::RunContext& context, int monthIndex) {
    const fb::ResultSet rows = dmTce.Qr(QStringLiteral("select * from cadcli"));
    context.mexer = rows.value(0, QStringLiteral("MEXER")).toString().left(4);
    // The zero-based index becomes a month number, and the text is day/month/year with day from
    // DiasDoMes, both zero-padded; month 3 of mexer 2024 gives DD/03/2024, where DD is
    // DiasDoMes(3, 2024).
    const int month = monthIndex + 1;
    const int year = context.mexer.toInt();
    const QString text = QStringLiteral("%1/%2/%3")
                             .arg(data::DiasDoMes(month, year), 2, 10, QLatin1Char('0'))
                             .arg(month, 2, 10, QLatin1Char('0'))
                             .arg(context.mexer);
    const QDate date = format::Formatter().parseShortDate(text);
    if (!date.isValid())
        throw data::conversionError(u'\'' + text + QStringLiteral("' is not a valid date"));
    context.VarDataFim = date;
}

QStringList entityItems(data::TDmTCE& dmTce) {
    const format::Formatter formatter;
    // The leading empty item lets the box show no entity, which changeEntity turns into a cleared
    // context.
    QStringList items{QString()};
    const fb::ResultSet rows = dmTce.Qr(QStringLiteral("SELECT * FROM TABEMPRESA"));
    for (std::size_t i = 0; i < rows.rows.size(); ++i) {
        const fb::Value code = rows.value(i, QStringLiteral("EMPRESA"));
        // An integer code is formatted with the "#00" pattern; any other value is shown as its
        // text.
        const QString codeText =
            code.toInteger() ? formatter.formatInteger(QStringLiteral("#00"), *code.toInteger())
                             : code.toString();
        items << codeText + QStringLiteral(" - ") +
                     rows.value(i, QStringLiteral("NOME")).toString();
    }
    return items;
}

QString entityCode(const QString& item) {
    // Keeps the text before the first separator: "123 - Prefeitura" gives "123", and an item with
    // no separator is returned whole, trimmed.
    return item.section(QStringLiteral(" - "), 0, 0).trimmed();
}

void changeEntity(data::TDmTCE& dmTce, data::RunContext& context, const QString& item) {
    const QString code = entityCode(item);
    // The empty first item, or any item with a blank code, clears both entity fields without a
    // query.
    if (code.isEmpty()) {
        context.VarEntidade.clear();
        context.VarEntidadeNome.clear();
        return;
    }
    const fb::ResultSet rows = dmTce.Qr(
        QStringLiteral("SELECT * FROM TABEMPRESA WHERE EMPRESA = ") + data::sqlQuote(code) + u' ');
    context.VarEntidade = rows.value(0, QStringLiteral("EMPRESA")).toString();
    context.VarEntidadeNome = rows.value(0, QStringLiteral("NOME")).toString();
}

bool apportionmentConfirmed(data::Tdm& dm, data::Interaction& ui) {
    const fb::ResultSet rows = dm.QryNotificaRateio();
    // No unapportioned payment orders means there is nothing to ask, so the run goes on.
    if (rows.isEmpty())
        return true;
    const QString text =
        QStringLiteral("Existem %1 ordens de pagamento sem rateio!\n").arg(rows.rows.size()) +
        QStringLiteral("É EXTREMAMENTE aconselhável a realização da rotina de rateio antes\n"
                       "de emitir relatórios que contenham os valores pagos de empenhos!\n"
                       "\n"
                       "Deseja continuar sem realizar o rateio, sabendo dos riscos dos relatórios\n"
                       "apresentarem valores errados?\n"
                       "Caso não, acesse o menu:\n"
                       "Conta Corrente > Ordem de Pagamento > Efetuar Rateio dos Cheques\n"
                       "p/ os Empenhos, no Módulo Contas, efetue o rateio e volte a acessar o "
                       "QARVEL!");
    return ui.askYesNo(data::question::UnapportionedPayments, QStringLiteral(">>> Atenção <<<"),
                       text, data::MessageIcon::Question, false);
}

} // namespace qarvel::annexes
