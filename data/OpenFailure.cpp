/*
 * Turns a Firebird failure to open a database into an OpenFailure cause, then into the Portuguese
 * message shown before the program ends. Top-level Firebird codes are checked first; a generic I/O
 * error is refined by the operating-system code and the I/O operation it carries. The message
 * builder switches on that cause and adds Firebird's own text.
 */
#include "data/OpenFailure.h"

#include <ibase.h>

namespace qarvel::data {

namespace {

using Origin = fb::SystemError::Origin;

// Operating-system errors, by the platform the engine or server runs on.
constexpr long kUnixPermission = 1;   // EPERM
constexpr long kUnixNoEntry = 2;      // ENOENT
constexpr long kUnixTryAgain = 11;    // EAGAIN: a lock held elsewhere
constexpr long kUnixAccess = 13;      // EACCES
constexpr long kUnixNotFolder = 20;   // ENOTDIR
constexpr long kUnixIsFolder = 21;    // EISDIR
constexpr long kUnixReadOnlyFs = 30;  // EROFS
constexpr long kWinFileNotFound = 2;  // ERROR_FILE_NOT_FOUND
constexpr long kWinPathNotFound = 3;  // ERROR_PATH_NOT_FOUND
constexpr long kWinAccessDenied = 5;  // ERROR_ACCESS_DENIED
constexpr long kWinWriteProtect = 19; // ERROR_WRITE_PROTECT
constexpr long kWinSharing = 32;      // ERROR_SHARING_VIOLATION
constexpr long kWinLock = 33;         // ERROR_LOCK_VIOLATION

// True when the error carries any one of the codes for that platform.
bool hasAny(const fb::FirebirdError& error, Origin origin, std::initializer_list<long> codes) {
    for (const long code : codes) {
        if (error.hasSystemError(origin, code))
            return true;
    }
    return false;
}

// The operation of an I/O error: "open", "read", "lock", ...
QString ioOperation(const fb::FirebirdError& error) {
    return error.arguments().isEmpty() ? QString() : error.arguments().front();
}

// The order decides mixed cases: an error that carries both access-denied and a sharing violation
// is reported as ReadOnly, not Locked.
OpenFailure classifyIoError(const fb::FirebirdError& error) {
    if (hasAny(error, Origin::Unix, {kUnixNoEntry, kUnixNotFolder}) ||
        hasAny(error, Origin::Windows, {kWinFileNotFound, kWinPathNotFound}))
        return OpenFailure::Missing;
    // Only the Unix code is checked here; no Windows code leads to NotADatabase.
    if (hasAny(error, Origin::Unix, {kUnixIsFolder}))
        return OpenFailure::NotADatabase;
    if (hasAny(error, Origin::Unix, {kUnixAccess, kUnixPermission, kUnixReadOnlyFs}) ||
        hasAny(error, Origin::Windows, {kWinAccessDenied, kWinWriteProtect}))
        return OpenFailure::ReadOnly;
    const QString operation = ioOperation(error);
    // A lock operation is Locked whatever its system code, as long as no earlier rule matched.
    if (operation == QLatin1String("lock") || hasAny(error, Origin::Unix, {kUnixTryAgain}) ||
        hasAny(error, Origin::Windows, {kWinSharing, kWinLock}))
        return OpenFailure::Locked;
    // A failed read with no recognised system code is taken as a damaged file; any other operation
    // falls through to Other.
    if (operation == QLatin1String("read"))
        return OpenFailure::Damaged;
    return OpenFailure::Other;
}

QString subject(const DatabaseTarget& target) {
    return target.which == DatabaseTarget::Which::Accounting
               ? QStringLiteral("Base de Dados do sistema")
               : QStringLiteral("Base de Dados com o plano de contas");
}

} // namespace

// Login is tested first, so a refused login that also carries other codes is reported as a login
// failure; the I/O refinement runs only when no more specific code was found.
OpenFailure classifyOpenFailure(const fb::FirebirdError& error) {
    if (error.hasCode(isc_login))
        return OpenFailure::Login;
    if (error.hasCode(isc_network_error) || error.hasCode(isc_net_connect_err) ||
        error.hasCode(isc_connect_reject) || error.hasCode(isc_host_unknown))
        return OpenFailure::Unreachable;
    if (error.hasCode(isc_already_opened))
        return OpenFailure::Locked;
    if (error.hasCode(isc_bad_db_format))
        return OpenFailure::NotADatabase;
    if (error.hasCode(isc_db_corrupt) || error.hasCode(isc_bad_checksum))
        return OpenFailure::Damaged;
    if (error.hasCode(isc_no_priv))
        return OpenFailure::ReadOnly;
    if (error.hasCode(isc_io_error))
        return classifyIoError(error);
    return OpenFailure::Other;
}

QString openFailureMessage(const fb::FirebirdError& error, const DatabaseTarget& target) {
    const QString end = QStringLiteral("!!! O Sistema será finalizado.");
    // Example: a chart-of-accounts target named VORN2023.FDB gives "Base de Dados com o plano de
    // contas VORN2023.FDB".
    const QString database = subject(target) + u' ' + target.fileName;
    QString text;
    switch (classifyOpenFailure(error)) {
    case OpenFailure::Missing:
        // A missing file returns here, without Firebird's cause and with no space before the
        // ending: "... não encontrada VORN2023.FDB!!! O Sistema será finalizado.".
        return subject(target) + QStringLiteral(" não encontrada ") + target.fileName + end;
    case OpenFailure::NotADatabase:
        text = QStringLiteral("O arquivo %1, indicado como %2, não é uma base de dados do Firebird")
                   .arg(target.fileName, subject(target));
        break;
    case OpenFailure::Damaged:
        text = QStringLiteral("A %1 está danificada ou incompleta").arg(database);
        break;
    case OpenFailure::ReadOnly:
        text = QStringLiteral("A %1 não pode ser gravada: o arquivo é somente leitura ou falta "
                              "permissão de gravação")
                   .arg(database);
        break;
    case OpenFailure::Locked:
        text = QStringLiteral("A %1 está aberta com acesso exclusivo por outro programa neste "
                              "computador. Feche o outro programa e tente novamente")
                   .arg(database);
        break;
    case OpenFailure::Login:
        text =
            QStringLiteral("O servidor de banco de dados recusou o usuário \"%1\" ou a sua senha "
                           "ao abrir a %2")
                .arg(target.user, database);
        break;
    case OpenFailure::Unreachable:
        text = QStringLiteral("O servidor de banco de dados \"%1\" não respondeu em %2 segundos ou "
                              "não pôde ser alcançado ao abrir a %3")
                   .arg(target.server)
                   .arg(target.timeoutSeconds)
                   .arg(database);
        break;
    case OpenFailure::Other:
        text = QStringLiteral("Não foi possível abrir a %1").arg(database);
        break;
    }
    // Every other cause reaches this point: its sentence, the ending, a blank line, then
    // Firebird's message.
    return text + end + QStringLiteral("\n\nCausa informada pelo Firebird:\n") + error.message();
}

} // namespace qarvel::data
