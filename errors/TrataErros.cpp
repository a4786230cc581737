/*
 * Handles database-side errors. TrataErroBanco matches the upper-cased server text against
 * constraint, deadlock and lock keywords, and may query a private per-year database through
 * PrivateDatabase. MensagemErroIB maps server status codes to fixed Portuguese texts.
 * alternativeAppException dispatches on the error class: the code table first, then the shared
 * knownErrorRules, then table, column and connection-failure texts. VornPrivateDatabase opens a
 * new attachment and transaction for every query through selectOnce. Each outcome carries ordered
 * messages plus reconnect and endProgram flags for the reporter.
 */
#include "errors/TrataErros.h"

#include "data/ConnectionParams.h"
#include "data/SqlText.h"
#include "data/Tdm.h"
#include "data/firebird/Attachment.h"
#include "data/firebird/ResultSet.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"
#include "errors/AppException.h"
#include "errors/DelphiText.h"

#include <map>

namespace qarvel::errors {

namespace {

const QString kAttention = QStringLiteral("Atenção");
const QString kError = QStringLiteral("Erro");

// Attaches, executes, reads every row, then commits, and returns the rows by value. Failures
// propagate to the caller, and TrataErroBanco wraps each use in a catch of std::exception.
fb::ResultSet selectOnce(const QString& database, const data::ServiceAccount& account,
                         int connectTimeoutSeconds, const QString& sql) {
    fb::AttachParams params = data::conexaoParams(database, account);
    params.connectTimeoutSeconds = connectTimeoutSeconds;
    fb::Attachment attachment(params);
    fb::Transaction transaction(attachment, data::readCommittedWait());
    fb::Statement statement(transaction, sql);
    statement.execute();
    fb::ResultSet rows = fb::ResultSet::readAll(statement);
    transaction.commit();
    return rows;
}

// The error text from `word` up to and including the next double quote (or to its end).
QString detailFrom(const QString& text, const QString& upper, const QString& word) {
    // start is found in the upper-cased copy and used on the original, which works because
    // upperAscii changes no lengths. For text 'violation of FOREIGN KEY constraint "FK_X" on
    // table' and word "FK_", part is 'FK_X"'. Without a later quote, part runs to the end of the
    // text.
    const int start = int(upper.indexOf(word));
    const int quote = int(text.indexOf(u'"', start + int(word.size())));
    const QString part = quote < 0 ? text.mid(start) : text.mid(start, quote - start + 1);
    return u'\n' + part;
}

ErrorMessage errorBox(const QString& text) {
    return ErrorMessage{kError, data::MessageIcon::Error, text};
}

} // namespace

VornPrivateDatabase::VornPrivateDatabase(const data::Configuration& configuration,
                                         const data::ServiceAccount& account, data::Tdm* dm)
    : m_configuration(configuration), m_account(account), m_dm(dm) {}

QString VornPrivateDatabase::databasePath() const {
    // The year comes from the Ano key of section VORN in the VORN ini. The path is the
    // configuration's "B" path followed by VORN, the year and .FDB.
    const QString year =
        m_configuration.readVornIni().readString(QStringLiteral("VORN"), QStringLiteral("Ano"));
    return m_configuration.RETORNA_CAMINHO(QStringLiteral("B")) + QStringLiteral("VORN") + year +
           QStringLiteral(".FDB");
}

QString VornPrivateDatabase::configValue(const QString& modulo, const QString& parametro) {
    // Both values go through sqlQuote, and the FILTRO_DB text for alias A, joined with AND, is
    // appended after them.
    const QString sql = QStringLiteral("SELECT A.* FROM CONFIG_VORN A WHERE A.modulo = ") +
                        data::sqlQuote(modulo) + QStringLiteral(" AND A.parametro = ") +
                        data::sqlQuote(parametro) + u' ' +
                        data::FILTRO_DB(m_dm, QStringLiteral("A"), QStringLiteral("AND"));
    // Takes VALOR from the first row, trimmed. Each call opens its own connection, so the two
    // lookups in TrataErroBanco connect twice.
    return selectOnce(databasePath(), m_account, m_configuration.connectTimeoutSeconds(), sql)
        .value(0, QStringLiteral("VALOR"))
        .toString()
        .trimmed();
}

PrivateDatabase::Lock VornPrivateDatabase::databaseLock() {
    const fb::ResultSet rows =
        selectOnce(databasePath(), m_account, m_configuration.connectTimeoutSeconds(),
                   QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
    // The three lock columns of the first CADCLI row, each read as a string.
    return Lock{rows.value(0, QStringLiteral("BLOQBANCO")).toString(),
                rows.value(0, QStringLiteral("BLOQNOME")).toString(),
                rows.value(0, QStringLiteral("BLOQMSG")).toString()};
}

ErrorOutcome TrataErroBanco(const QString& text, PrivateDatabase& database) {
    ErrorOutcome outcome;
    // has() tests the ASCII-upper-cased text, so the keywords match whatever letter case the
    // server used.
    const QString upper = upperAscii(text);
    auto has = [&upper](const char* word) {
        return upper.contains(QLatin1String(word));
    };

    // Detail-constraint names. The warning is added only when RECEITA_DETALHE is N or ME, or when
    // CTA_PAG_DESCO is N; otherwise this block adds nothing, and later rules or the fallback
    // decide.
    if (has("UNQ1_DESCON_DETALHE") || has("_RECEIT_DESCON_DETALHE") || has("_DESCSUB") ||
        has("_SUBORD")) {
        try {
            const QString detail =
                database.configValue(QStringLiteral("CONTAS"), QStringLiteral("RECEITA_DETALHE"));
            const QString discounts =
                database.configValue(QStringLiteral("CONTAS"), QStringLiteral("CTA_PAG_DESCO"));
            if (detail == QLatin1String("N") || detail == QLatin1String("ME") ||
                discounts == QLatin1String("N"))
                outcome.messages.push_back(ErrorMessage{
                    kAttention, data::MessageIcon::Warning,
                    QStringLiteral(
                        "Violação de Chave Única de Detalhamento ao inserir descontos de "
                        "pagamento!\n\n"
                        "Conforme parametrizado, o sistema está controlando o saldo financeiro do "
                        "desconto pelo Detalhamento da Ficha de Receita. \n\n"
                        "Verifique se existe Detalhamento da Conta Corrente igual o Detalhamento "
                        "da "
                        "Ficha de Receita. \n\n"
                        "OBS: Esta verificação ocorre independente do Detalhamento da Conta "
                        "Corrente "
                        "possuir data de encerramento. \n\n"
                        "Descrição do problema: ") +
                        text});
        } catch (const std::exception&) {
            // The private connection failed: this check shows nothing.
        }
    }
    // A deadlock ends the program and returns at once, so a detail warning added above stays first
    // and no later rule runs.
    if (has("DEADLOCK")) {
        outcome.messages.push_back(ErrorMessage{
            kAttention, data::MessageIcon::Warning,
            QStringLiteral("Ocorreram Problemas e o sistema será finalizado!\n\n"
                           "Tente novamente! Se persistir o problema entre em contato com seu "
                           "representante ou suporte técnico, informando o problema abaixo.\n\n"
                           "Descrição do problema: ") +
                text});
        outcome.endProgram = true;
        return outcome;
    }
    // The rules below are independent, so one text can collect several boxes; a text naming both
    // an FK_ and a PK_ constraint gets two.
    if (has("VALOR_MENOR_ANULADO"))
        outcome.messages.push_back(errorBox(
            QStringLiteral("Atenção!!! \n\nErro de checagem! Com essa alteração o valor poderá "
                           "ficar negativo devido já existir uma anulação! \nA Operação será "
                           "cancelada.\n\n Checagem:") +
            detailFrom(text, upper, QStringLiteral("VALOR_MENOR_ANULADO"))));
    if (has("FK_"))
        outcome.messages.push_back(
            errorBox(QStringLiteral(
                         "Atenção!!! \n\nExistem Registros que dependem do Registro que você está "
                         "tentando alterar ou excluir...\nA Operação será cancelada.\n\n Erro de "
                         "chave estrangeira:") +
                     detailFrom(text, upper, QStringLiteral("FK_"))));
    // Appends the upper-cased text rather than the original.
    if (has("UNIQUE INDEX") || has("PK_"))
        outcome.messages.push_back(errorBox(
            QStringLiteral("Atenção!!! \n\nViolação de Chave Primária! Registro já Existe...\n\nA "
                           "Operação será cancelada.") +
            upper));
    if (has("MUST HAVE A VALUE"))
        outcome.messages.push_back(errorBox(QStringLiteral(
            "Atenção!!! \n\nCampo de Preenchimento Obrigatório!!!\n\nFavor Informar um Valor")));
    if (has("COLUMN UNKNOWN"))
        outcome.messages.push_back(errorBox(
            QStringLiteral("Atenção!!! \n\nCampo não encontrado na Tabela do Banco de Dados...\n"
                           "Efetuar Atualização do TABDEF...\n\nPode ser Necessário Atualizar o "
                           "Banco do Exercicio Anterior\n\nErro Campo Não Encontrado:") +
            upper));
    // The search strings mix upper case with lower-case accented letters because upperAscii leaves
    // ç and ã unchanged; a fully upper-cased "OPERAÇÃO" would never match.
    if (upper.contains(QStringLiteral("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!")) ||
        upper.contains(QStringLiteral("FALHA CATASTRóFICA"))) {
        try {
            const PrivateDatabase::Lock lock = database.databaseLock();
            // Only a BLOQBANCO of exactly "S" gives the maintenance-lock message, with the locking
            // user and their note; any other value shows the raw text in an error box.
            if (lock.bloqBanco == QLatin1String("S"))
                outcome.messages.push_back(
                    errorBox(QStringLiteral(
                                 "Atenção!!! \n\nOperação não permitida, banco de dados bloqueado "
                                 "para manutenção!\n\nA Operação será cancelada.\n\nUsuário "
                                 "responsável pelo bloqueio: ") +
                             lock.bloqNome + QStringLiteral("\nMensagem do usuário: ") +
                             lock.bloqMsg + QStringLiteral("\n\nErro:") + text));
            else
                outcome.messages.push_back(errorBox(text));
        } catch (const std::exception&) {
            // The private connection failed: this check shows nothing.
        }
    }
    // The fallback applies when nothing above added a message. That includes a failed private
    // query, or parameters that did not call for the detail warning.
    if (outcome.messages.empty())
        outcome.messages.push_back(errorBox(QStringLiteral("Ocorreram Problemas...\n") + text));
    return outcome;
}

std::optional<ErrorMessage> MensagemErroIB(long code, const QString& serverText,
                                           const SupportContact& support) {
    // Codes in this table show only their fixed text, and codes in withServerText have the server
    // text appended. One further code builds its text from the support contact. Any other code
    // gives nullopt, so the caller goes on to the text rules.
    static const std::map<long, QString> fixed{
        {335544346, QStringLiteral("Tabelas de Sistema Corrompidas")},
        {335544363,
         QStringLiteral("Operação inválida. Transação inválida ou Nula. Reinicie o Computador ")},
        {335544375,
         QStringLiteral("O Serviço do Interbase está desligado.\nCausas prováveis:\n"
                        "(*) O Interbase Server não foi instalado\n"
                        "(*) O Interbase Server foi desinstalado do Servidor\n"
                        "(*) O Serviço do Interbase Server não está sendo ativado na "
                        "inicalização do Windows\n"
                        "digite CTRL+ALT+DEL Verifique se o serviço INTERBASE SERVER está "
                        "ativo")},
        {335544451, QStringLiteral("A atualização atual conflita com outro processo na rede\n"
                                   "O Registro pode estar sendo atualizado por outro Usuário")},
        {335544466, QStringLiteral("Este registro não pode ser excluído porque\n"
                                   "Existem outros que dependem dele e que não foram excluídos")},
        {335544531, QStringLiteral("Voce não pode entrar com um Registro NULO.")},
        {335544665, QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado")},
        {335544676, QStringLiteral("Falta de Memória no Servidor Interbase")},
        {335544726, QStringLiteral("Erro Lendo dados da Conexão. Contate o Adminstrador da Rede")},
        {335544741, QStringLiteral("Base de Dados está fora do ar. Favor entrar\n"
                                   "em contato com o responsável pela rede na \n"
                                   "localidade selecionada ou tente mais tarde.")},
        {335544751,
         QStringLiteral("O Protocolo de Rede informado na Conexão com o servidor Interbase "
                        "é Inválido")},
        {335544753, QStringLiteral("Usuário Já Existente no Interbase")},
        {335544754, QStringLiteral("Erro Adicionando Usuário")},
        {335544755, QStringLiteral("Erro Modificando dados do Usuário")},
        {335544756, QStringLiteral("Erro deletando Usuário do Servidor Interbase")},
        {335544321,
         QStringLiteral("Expressão numérica inválida ou string truncada. Contate Suporte")},
    };
    static const std::map<long, QString> withServerText{
        {335544402, QStringLiteral("Internal ERROR. ")},
        {335544415, QStringLiteral("Internal ERROR. ")},
        {335544472,
         QStringLiteral("Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o "
                        "Administrador")},
        {335544517, QStringLiteral("Exceção encontrata no banco de dados. ")},
        {335544706, QStringLiteral("O Nome do Servidor não foi Encontrado ")},
        {335544721,
         QStringLiteral("O servidor de rede selecionado no SetupServer não foi encontrado ")},
        {335544722, QStringLiteral("Erro na Conexão de Rede Local ")},
        {335544324,
         QStringLiteral("Endereço inválido para o Banco de dados. Conexão não está Ativa")},
    };
    QString text;
    if (const auto f = fixed.find(code); f != fixed.end())
        text = f->second;
    else if (const auto w = withServerText.find(code); w != withServerText.end())
        text = w->second + serverText;
    else if (code == 335544404)
        text = QStringLiteral("Foi detecado corrupção no Banco de Dados.\n Anote o módulo que está "
                              "operando e contate ") +
               support.contact;
    else
        return std::nullopt;
    // Every code-table result uses the Atenção caption and the information icon.
    return ErrorMessage{kAttention, data::MessageIcon::Information, text};
}

// Order: first the server code table, which returns at once on a hit. Then server and data-access
// errors get the shared rules, using this handler's structure texts with the type-changed rule on.
// Then conversion errors, then text tests on everything else.
ErrorOutcome alternativeAppException(const ErrorInfo& error, const SupportContact& support) {
    ErrorOutcome outcome;
    const QString upper = upperAscii(error.text);
    // Shared by two branches: shows the error text after a fixed prefix and asks the reporter to
    // reconnect.
    const auto connectionFailure = [&] {
        outcome.messages.push_back(
            ErrorMessage{kAttention, data::MessageIcon::Information,
                         QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + error.text});
        outcome.reconnect = true;
    };
    if (error.errorClass == ErrorInfo::Class::ServerError) {
        if (auto message = MensagemErroIB(error.serverCode, error.text, support)) {
            outcome.messages.push_back(*message);
            return outcome;
        }
    }
    if (error.errorClass == ErrorInfo::Class::ServerError ||
        error.errorClass == ErrorInfo::Class::DataAccess) {
        const detail::StructureTexts structure{
            QStringLiteral("Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base "
                           "de Dados\" !!!"),
            true};
        if (auto message = detail::knownErrorRules(error.text, support, structure)) {
            // Rule messages are re-captioned, including structure messages that had "ERRO DE
            // ESTRUTURA". If "Key violation" appears anywhere in the text, the icon becomes a
            // warning, whichever rule matched.
            message->caption = kAttention;
            message->icon = data::MessageIcon::Information;
            if (error.text.contains(QLatin1String("Key violation")))
                message->icon = data::MessageIcon::Warning;
            outcome.messages.push_back(*message);
        } else if (upper.contains(QLatin1String("UNABLE TO COMPLETE"))) {
            connectionFailure();
        } else {
            outcome.messages.push_back(
                ErrorMessage{kAttention, data::MessageIcon::Information, error.text});
        }
        return outcome;
    }
    // Conversion errors always get the same lead sentence, followed by their own text.
    if (error.errorClass == ErrorInfo::Class::Conversion) {
        outcome.messages.push_back(ErrorMessage{
            kAttention, data::MessageIcon::Information,
            QStringLiteral(
                "Data ou Número Inválido.\n Verifique se os dados digitados estão dentro "
                "da faixa permitida! O seguinte Erro Ocorreu:") +
                error.text});
        return outcome;
    }
    const QString structureLines =
        QStringLiteral("\nAtualize a estrutura dos arquivos!!!\nComo: \"Módulo Principal\"- Menu "
                       "\"Utilitarios\"-\"Atualização da Base de Dados\" !!!");
    // Keeps the text up to the first line feed, or the whole text if there is none.
    const auto untilLineFeed = [](const QString& text) {
        const int lf = int(text.indexOf(u'\n'));
        return lf < 0 ? text : text.left(lf);
    };
    if (upper.contains(QLatin1String("TABLE UNKNOWN"))) {
        outcome.messages.push_back(ErrorMessage{
            kAttention, data::MessageIcon::Information,
            QStringLiteral("A Tabela \"") +
                untilLineFeed(copy(error.text, 15, int(error.text.size()))) +
                QStringLiteral("\" não foi encontrada no banco de dados !! ") + structureLines});
    } else if (upper.contains(QLatin1String("COLUMN UNKNOWN"))) {
        // after is the 1-based position just past the 7 letters of UNKNOWN. For "Column unknown
        // VLTOTAL", pos is 8 and after is 15; the copy then starts at the space, which trimmed()
        // removes, leaving VLTOTAL.
        const int after = pos(QStringLiteral("UNKNOWN"), upper) + 7;
        outcome.messages.push_back(ErrorMessage{
            kAttention, data::MessageIcon::Information,
            QStringLiteral("O Campo \"") +
                untilLineFeed(copy(error.text, after, int(error.text.size()))).trimmed() +
                QStringLiteral("\" não foi encontrado na tabela !! ") + structureLines});
    } else if (upper.contains(QLatin1String("UNABLE TO COMPLETE"))) {
        connectionFailure();
    } else {
        outcome.messages.push_back(
            ErrorMessage{kAttention, data::MessageIcon::Information,
                         QStringLiteral("O seguinte erro ocorreu...\nErro:") + error.text});
    }
    return outcome;
}

bool usesAlternativeHandler(const QString& executableBaseName) {
    // Trimmed and lower-cased first, so "TLX_Servidor " also selects the alternative handler.
    return executableBaseName.trimmed().toLower() == QLatin1String("tlx_servidor");
}

} // namespace qarvel::errors
