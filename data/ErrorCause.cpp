/*
 * Turns a Firebird error into a Portuguese sentence for the user. firebirdErrorSentence tests
 * groups of error codes in a fixed order and returns the first match. explainFirebirdError puts
 * that sentence before Firebird's own message, or returns the message alone when no group matches.
 */
#include "data/ErrorCause.h"

#include "data/files/SystemError.h"

#include <ibase.h>

namespace qarvel::data {

namespace {

bool hasAnyCode(const fb::FirebirdError& error, std::initializer_list<long> codes) {
    for (const long code : codes) {
        if (error.hasCode(code))
            return true;
    }
    return false;
}

// The first operating-system error of a Firebird error with a sentence of its own.
QString systemSentenceOf(const fb::FirebirdError& error) {
    for (const fb::SystemError& system : error.systemErrors()) {
        // Only system errors of Unix origin are looked up; the first one with a known sentence
        // wins.
        if (system.origin != fb::SystemError::Origin::Unix)
            continue;
        const QString sentence = files::systemErrorSentence(int(system.code));
        if (!sentence.isEmpty())
            return sentence;
    }
    return QString();
}

} // namespace

bool isConnectionLost(const fb::FirebirdError& error) {
    return hasAnyCode(error, {isc_network_error, isc_net_read_err, isc_net_write_err, isc_conn_lost,
                              isc_lost_db_connection, isc_shutdown, isc_att_shutdown});
}

QString firebirdErrorSentence(const fb::FirebirdError& error) {
    // The order decides errors carrying several codes: a conflict code wins over a lost
    // connection. Unique-key and duplicate errors, which isConflict retries, are not in this
    // group; they are reported later as a record that already exists.
    if (hasAnyCode(error, {isc_deadlock, isc_lock_conflict, isc_update_conflict, isc_lock_timeout}))
        return QStringLiteral("Conflito com outra estação de trabalho: o que esta operação "
                              "precisa gravar está em uso por outra estação e não foi liberado "
                              "a tempo. Tente novamente em instantes");
    if (isConnectionLost(error))
        return QStringLiteral("A conexão com o servidor de banco de dados foi perdida: o "
                              "servidor foi desligado, reiniciado ou deixou de responder");
    if (error.hasCode(isc_cancelled))
        return QStringLiteral("A operação foi interrompida antes de terminar");
    if (hasAnyCode(error, {isc_except, isc_except2}))
        return QStringLiteral("O banco de dados recusou a operação (uma regra do banco de dados "
                              "a impediu)");
    if (hasAnyCode(error, {isc_check_constraint, isc_not_valid}))
        return QStringLiteral("O banco de dados recusou um dos valores gravados");
    if (hasAnyCode(error, {isc_unique_key_violation, isc_no_dup}))
        return QStringLiteral("O registro já existe no banco de dados");
    if (error.hasCode(isc_foreign_key))
        return QStringLiteral("Existem registros que dependem deste no banco de dados");
    if (hasAnyCode(error, {isc_string_truncation, isc_arith_except}))
        return QStringLiteral("Um valor é maior do que o campo do banco de dados comporta");
    if (error.hasCode(isc_login))
        return QStringLiteral("O servidor de banco de dados recusou o usuário ou a senha");
    if (error.hasCode(isc_no_priv))
        return QStringLiteral("Permissão negada no banco de dados");
    if (error.hasCode(isc_virmemexh))
        return QStringLiteral("Memória insuficiente no servidor de banco de dados");
    // For I/O errors the operating system's sentence is used when one is found, with " no servidor
    // de banco de dados" added after it.
    if (hasAnyCode(error, {isc_io_error, isc_sys_request})) {
        const QString system = systemSentenceOf(error);
        return system.isEmpty()
                   ? QStringLiteral("Erro de leitura ou gravação no servidor de banco de dados")
                   : system + QStringLiteral(" no servidor de banco de dados");
    }
    // An empty result means no known cause, and explainFirebirdError falls back to the raw
    // message.
    return QString();
}

QString explainFirebirdError(const fb::FirebirdError& error) {
    const QString sentence = firebirdErrorSentence(error);
    if (sentence.isEmpty())
        return error.message();
    // For a lock conflict the text reads "Conflito com outra estação ... em instantes.", then a
    // line break, then "Mensagem do Firebird: " and the server's message.
    return sentence + QStringLiteral(".\nMensagem do Firebird: ") + error.message();
}

} // namespace qarvel::data
