#pragma once

#include <QTextStream>

#include <exception>
#include <functional>

namespace qarvel::data {
class StopSignals;
}

namespace qarvel::cli {

// The command line's one handler for whatever a run throws: the Portuguese message on the
// error stream, then the exit code. After a stop signal every failure is the stop itself: the
// statement the signal interrupted fails, and that is not a database error.
int exitCodeForError(std::exception_ptr error, QTextStream& log, int stopSignal);

// The message and exit code of a run that stopped on `signal`.
int interruptedExit(QTextStream& log, int signal);

// Runs `work` and returns its exit code, sending anything it throws to the handler above.
int guarded(QTextStream& log, const data::StopSignals* stop, const std::function<int()>& work);

} // namespace qarvel::cli
