#pragma once

#include "data/ServiceAccount.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

namespace qarvel::test {

// A command line run as a child process, as a workstation or a script starts it, watched while
// it runs so that a test can signal it at a chosen moment.
class CliProcess {
public:
    CliProcess(const QStringList& arguments, const data::ServiceAccount& account);
    ~CliProcess();

    // Waits until `ready` holds (checked every few milliseconds) or the process ends; false
    // after `milliseconds` or when it ended first.
    bool waitUntil(const std::function<bool()>& ready, int milliseconds);
    // Waits until the messages show `text`.
    bool waitForMessage(const QString& text, int milliseconds);
    void signal(int number);
    // Whether the program has taken SIGTERM and SIGINT over (its main thread blocks them).
    bool takesStopSignals();
    // The exit code once it ends; -1 when it did not end in time or a signal ended it.
    int finish(int milliseconds);
    bool crashed() const;
    // What it wrote to its error stream so far.
    QString messages();

private:
    QProcess m_process;
    QString m_messages;
};

} // namespace qarvel::test
