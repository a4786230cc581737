/*
 * Installs the stored procedures of a SQL script and tells whether the installed ones already
 * match it. Every procedure the script creates is tagged with a description that holds a hash of
 * the whole script; matching descriptions mean the script is current. install() retries attempt()
 * on conflicts; each attempt checks, runs the script if needed, runs the optional after script,
 * and commits or rolls back in one transaction.
 */
#include "data/ProcedureInstallation.h"

#include "data/Connection.h"
#include "data/ConnectionParams.h"
#include "data/ScriptRunner.h"
#include "data/SqlText.h"
#include "data/firebird/FirebirdError.h"
#include "data/firebird/Transaction.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace qarvel::data {

namespace {

// TRIM removes the padding the catalogue stores after procedure names, so they compare with the
// upper-cased names taken from the script.
const QString kCurrentSql =
    QStringLiteral("SELECT TRIM(RDB$PROCEDURE_NAME) AS NAME, RDB$DESCRIPTION AS DESCRIPTION "
                   "FROM RDB$PROCEDURES");

} // namespace

ProcedureInstallation::ProcedureInstallation(fb::Attachment& database, QString script)
    : m_database(database), m_script(std::move(script)), m_names(procedureNames(m_script)),
      m_marker(marker(m_script)) {}

// Only statements that start with CREATE OR ALTER PROCEDURE give a name; names are upper-cased to
// match the catalogue.
QStringList ProcedureInstallation::procedureNames(const QString& script) {
    static const QRegularExpression create(
        QStringLiteral("^\\s*CREATE\\s+OR\\s+ALTER\\s+PROCEDURE\\s+(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (const QString& statement : splitScript(script)) {
        const QRegularExpressionMatch match = create.match(statement);
        if (match.hasMatch())
            names << match.captured(1).toUpper();
    }
    return names;
}

// Any change to the script text changes the hash, so procedures installed from an earlier script
// no longer count as current.
QString ProcedureInstallation::marker(const QString& script) {
    return QStringLiteral("Instalado pelo QARVEL; script ") +
           QString::fromLatin1(
               QCryptographicHash::hash(script.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool ProcedureInstallation::isCurrent() {
    fb::TransactionOptions options = readCommittedWait();
    options.readOnly = true;
    fb::Transaction transaction(m_database, options);
    return isCurrent(transaction);
}

// A script that creates no procedure counts as current. Otherwise each named procedure must exist
// and have exactly the marker as its description.
bool ProcedureInstallation::isCurrent(fb::Transaction& transaction) {
    if (m_names.isEmpty())
        return true;
    const fb::ResultSet rows = selectIn(transaction, kCurrentSql);
    std::map<QString, QString> descriptions;
    for (std::size_t i = 0; i < rows.rows.size(); ++i)
        descriptions[rows.value(i, QStringLiteral("NAME")).toString()] =
            rows.value(i, QStringLiteral("DESCRIPTION")).toString();
    return std::all_of(m_names.begin(), m_names.end(), [&](const QString& name) {
        const auto found = descriptions.find(name);
        return found != descriptions.end() && found->second == m_marker;
    });
}

// The check, the script, the markers and the after script share one transaction, so they commit
// together or not at all.
ProcedureInstallation::Outcome ProcedureInstallation::attempt(const QString& after,
                                                              int lockTimeoutSeconds) {
    fb::TransactionOptions options = readCommittedWait();
    options.lockTimeoutSeconds = lockTimeoutSeconds;
    fb::Transaction transaction(m_database, options);
    const bool current = isCurrent(transaction);
    if (!current) {
        runScript(transaction, m_script);
        for (const QString& name : m_names)
            transaction.executeImmediate(QStringLiteral("COMMENT ON PROCEDURE ") + name +
                                         QStringLiteral(" IS ") + sqlQuote(m_marker));
    }
    if (!after.isEmpty())
        runScript(transaction, after);
    // When nothing was installed and nothing else ran, rollback ends the transaction without
    // writing anything.
    if (current && after.isEmpty())
        transaction.rollback();
    else
        transaction.commit();
    return current ? Outcome::AlreadyCurrent : Outcome::Installed;
}

// m_attempts counts the tries of this call; the outcome reported is the one from the last attempt
// that ran.
ProcedureInstallation::Outcome ProcedureInstallation::install(const QString& after,
                                                              const ConflictRetry& retry) {
    Outcome outcome = Outcome::Installed;
    m_attempts = 0;
    retryOnConflict(retry, [&] {
        ++m_attempts;
        outcome = attempt(after, retry.lockTimeoutSeconds);
    });
    return outcome;
}

} // namespace qarvel::data
