#pragma once

#include "annexes/CommandTable.h"
#include "annexes/common/GenerationFlow.h"
#include "cli/CliOptions.h"
#include "package/FrontMatter.h"
#include "report/core/PageSet.h"

#include <QTextStream>

#include <vector>

namespace qarvel::data {
class StopSignals;
}

namespace qarvel::cli {

// One run of the command line: starts like the program does (connection, procedures, marking,
// publications left half-way), sets the selection from the options and runs one command or the
// month's batch. With `stop`, a SIGTERM or SIGINT interrupts the statement running and ends
// the run at the next safe point.
class CliSession {
public:
    // `out` takes what a run prints as its result (the checks' table); the log when null.
    CliSession(CliOptions options, QTextStream& log, data::StopSignals* stop = nullptr,
               QTextStream* out = nullptr);

    // Returns the exit code; whatever the run throws ends here with its message.
    int run();

    // The command an argument names: a check box name or a publication code.
    static const annexes::Command* findCommand(const QString& name);

private:
    // Where the pages of the command being run go.
    struct Outputs {
        QString pdf;
        QString csv;
        QString xlsx;
        QString dump;
        report::PageSet pages; // as the report laid them out, for the dump
    };

    int runSession();
    // The month's batch or package; the package's cover prints `checks`.
    int runMonth(data::Tdm& dm, data::TDmTCE& dmTce, const format::Formatter& formatter,
                 data::RunContext& run, const annexes::Selection& selection,
                 std::vector<package::CheckLine> checks);
    static int exitCode(annexes::RunResult result);
    // A safe point: throws data::Interrupted once a stop signal arrived.
    void stopHere() const;

    CliOptions m_options;
    QTextStream& m_log;
    data::StopSignals* m_stop;
    QTextStream& m_out;
};

} // namespace qarvel::cli
