#pragma once

#include "data/firebird/FirebirdError.h"

#include <QString>

namespace qarvel::data {

// Why a database could not be opened, told apart by the codes of Firebird's status vector.
enum class OpenFailure {
    Missing,      // no file at the path
    NotADatabase, // a file, but not a Firebird database
    Damaged,      // a database cut short or with damaged pages
    ReadOnly,     // the file cannot be written (read-only file or folder, no permission)
    Locked,       // opened exclusively by another engine on this computer
    Login,        // the server refused the user name or the password
    Unreachable,  // no server answered, or none within the connection timeout
    Other
};

OpenFailure classifyOpenFailure(const fb::FirebirdError& error);

// The database a failure message speaks of.
struct DatabaseTarget {
    enum class Which { Accounting, ChartOfAccounts };
    Which which = Which::Accounting;
    QString fileName;       // VORN2023.FDB
    QString server;         // the host; empty for a database opened in this process
    QString user;           // the service user (never the password)
    int timeoutSeconds = 0; // the connection timeout in force
};

// The message shown before the program ends. A missing file keeps the accounting product's
// text; every other cause has its own Portuguese text, followed by Firebird's.
QString openFailureMessage(const fb::FirebirdError& error, const DatabaseTarget& target);

} // namespace qarvel::data
