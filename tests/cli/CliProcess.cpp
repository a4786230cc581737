/*
 * Runs the built command line (the QARVEL_CLI path) as a child process, passing the Firebird
 * account through QARVEL_FB_USER and QARVEL_FB_PASSWORD, so a test can poll it, signal it and
 * collect its exit. Standard output and error share one channel. Every read of that channel is
 * appended to m_messages, so messages() returns all the text seen so far even though readAll
 * drains the channel. waitUntil and finish are the only calls that wait.
 */
#include "tests/cli/CliProcess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include <signal.h>

namespace qarvel::test {

CliProcess::CliProcess(const QStringList& arguments, const data::ServiceAccount& account) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QARVEL_FB_USER", account.user);
    environment.insert("QARVEL_FB_PASSWORD", account.password);
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(QStringLiteral(QARVEL_CLI), arguments);
    m_process.waitForStarted(10000);
}

CliProcess::~CliProcess() {
    // A child still running when the test ends is killed and reaped, with up to 5 s to go, so no
    // run outlives its test.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString CliProcess::messages() {
    m_messages += QString::fromUtf8(m_process.readAll());
    return m_messages;
}

bool CliProcess::waitUntil(const std::function<bool()>& ready, int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    // ready is checked before the state, so a condition that became true just as the child exited
    // still counts as reached.
    while (timer.elapsed() < milliseconds) {
        if (ready())
            return true;
        if (m_process.state() == QProcess::NotRunning)
            return false;
        // Waiting up to 5 ms for output paces the loop and lets QProcess take in new bytes and
        // notice the child's exit.
        m_process.waitForReadyRead(5);
    }
    return false;
}

bool CliProcess::waitForMessage(const QString& text, int milliseconds) {
    return waitUntil([&] { return messages().contains(text); }, milliseconds);
}

void CliProcess::signal(int number) {
    ::kill(pid_t(m_process.processId()), number);
}

bool CliProcess::takesStopSignals() {
    // Linux lists a process's blocked signals as a hex mask on the SigBlk line of
    // /proc/<pid>/status; a file that does not open reads as not taken over.
    QFile status(QStringLiteral("/proc/%1/status").arg(m_process.processId()));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    const QRegularExpression blocked(QStringLiteral("SigBlk:\\s*([0-9a-fA-F]+)"));
    const QRegularExpressionMatch match = blocked.match(QString::fromLatin1(status.readAll()));
    const qulonglong mask = match.captured(1).toULongLong(nullptr, 16);
    // Signal n is bit n - 1 of the mask: on Linux SIGINT is 2 and SIGTERM 15, so wanted is 0x2 |
    // 0x4000 = 0x4002, and both bits must be set.
    const qulonglong wanted = (1ULL << (SIGTERM - 1)) | (1ULL << (SIGINT - 1));
    // Without a match, captured(1) is empty and converts to 0, but hasMatch alone decides the
    // result in that case.
    return match.hasMatch() && (mask & wanted) == wanted;
}

int CliProcess::finish(int milliseconds) {
    const bool ended = m_process.waitForFinished(milliseconds);
    // Collects the last output even when the wait timed out, so a failing assertion can print it.
    messages();
    // A child ended by a signal does not have a NormalExit, so it gives -1 rather than an exit
    // code.
    if (!ended || m_process.exitStatus() != QProcess::NormalExit)
        return -1;
    return m_process.exitCode();
}

bool CliProcess::crashed() const {
    return m_process.state() == QProcess::NotRunning &&
           m_process.exitStatus() == QProcess::CrashExit;
}

} // namespace qarvel::test
