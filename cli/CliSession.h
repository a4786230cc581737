#pragma once

#include "annexes/CommandTable.h"
#include "annexes/common/GenerationFlow.h"
#include "cli/CliOptions.h"
#include "report/core/PageSet.h"

#include <QTextStream>

namespace qarvel::cli {

// One run of the command line: starts like the program does (connection, procedures, marking),
// sets the selection from the options and runs one command or the month's batch.
class CliSession {
public:
    CliSession(CliOptions options, QTextStream& log);

    // Returns the exit code.
    int run();

    // The command an argument names: a check box name or a publication code.
    static const annexes::Command* findCommand(const QString& name);

private:
    // Where the pages of the command being run go.
    struct Outputs {
        QString pdf;
        QString csv;
        QString dump;
        report::PageSet pages; // as the report laid them out, for the dump
    };

    int runSession();
    static int exitCode(annexes::RunResult result);

    CliOptions m_options;
    QTextStream& m_log;
};

} // namespace qarvel::cli
