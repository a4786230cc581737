#pragma once

#include "data/ConflictRetry.h"

#include <QString>
#include <QStringList>

namespace qarvel::fb {
class Attachment;
class Transaction;
} // namespace qarvel::fb

namespace qarvel::data {

// The procedures of the installation script, installed as one unit: the script and the
// statements that follow it (the 2020 rule rows) run in one transaction that is committed only
// when every statement ran, so a failure leaves the database as it was.
//
// Each procedure the script creates carries, as its description (RDB$DESCRIPTION), the
// digest of the script that created it. The procedures are this program's own, so the
// accounting product never reads or writes that description. When every procedure carries
// this script's digest the script is not run again.
class ProcedureInstallation {
public:
    enum class Outcome { Installed, AlreadyCurrent };

    ProcedureInstallation(fb::Attachment& database, QString script);

    // The names of the procedures the script creates, in script order.
    static QStringList procedureNames(const QString& script);
    // "Instalado pelo QARVEL; script <SHA-256 of the script text>".
    static QString marker(const QString& script);

    // Whether every procedure of the script exists and carries its marker.
    bool isCurrent();
    // Installs the procedures unless they are current, then runs `after` (may be empty).
    // A lock conflict with another workstation rolls everything back and tries again; the
    // error of the last attempt, or any other error, is thrown with nothing committed.
    Outcome install(const QString& after = QString(), const ConflictRetry& retry = {});
    // Attempts the last install() made.
    int attempts() const { return m_attempts; }

private:
    bool isCurrent(fb::Transaction& transaction);
    Outcome attempt(const QString& after, int lockTimeoutSeconds);

    fb::Attachment& m_database;
    QString m_script;
    QStringList m_names;
    QString m_marker;
    int m_attempts = 0;
};

} // namespace qarvel::data
