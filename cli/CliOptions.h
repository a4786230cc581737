#pragma once

#include "cli/CliInteraction.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace qarvel::cli {

// Exit codes of the command line. A run that a signal stopped exits with 128 plus the
// signal's number (130 for SIGINT, 143 for SIGTERM).
enum ExitCode {
    Success = 0,
    BadArgument = 2,
    Refused = 3,            // refusal, no month, a No, or an annex this version does not have
    DatabaseError = 4,      // the database is missing or answered with an error
    OtherError = 5,         // files, memory, anything else
    ConfigurationError = 6, // VORN.INI or the --pasta folder is missing, unreadable or wrong
    PublicationFailed = 7,  // printed, but not published: the portal stays as it was
    CheckFailed = 8,        // a check across the annexes found a difference (--verificar, or
                            // the package was written with it)
    PackageIncomplete = 9,  // the package was written without one or more of its annexes
};

struct CliOptions {
    QString programFolder; // where VORN.INI and CONFIG.INI are; the program's folder by default
    QString command;       // check box name ("CheckBox5") or publication code ("05_IN13")
    int month = 0;         // 1 to 12; 0 = none
    QString entity;
    QString vingrupo;
    QString vincodigo;
    CliInteraction::Answers answers;
    QString pdf;
    QString csv;
    QString dump;
    QString xlsx;
    QString batchFolder;
    QString packageFolder;
    QDateTime printTime;  // the date and time the reports print; now when not set
    bool verify = false;  // the checks across the month's annexes
    bool history = false; // the month's publications
    bool list = false;
    bool help = false;
};

// Parses the arguments (without the program name). Returns the error text for bad ones.
std::optional<QString> parseOptions(const QStringList& arguments, CliOptions& options);

QString helpText();
// One line per command of the main window: check box, publication code, title and, for those
// that generate nothing here, why.
QString commandListing();

} // namespace qarvel::cli
