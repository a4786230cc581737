/*
 * Runs a private Firebird server for database tests: a separate root folder holding links to the
 * installed server's files, its own copy of the security database and a generated configuration,
 * owned by the firebird user. start picks a free loopback port, launches the server as that user
 * and waits until the port answers and own.fdb can be created, retrying with new ports. Later
 * calls build connection strings from the stored port. restart relaunches on the same port and
 * only waits for logins. suspend and resume freeze and continue the process with signals, and stop
 * resumes it before terminating so the terminate signal is acted on.
 */
#include "tests/support/FirebirdServer.h"

#include "data/ConnectionParams.h"
#include "data/SqlText.h"
#include "data/firebird/Attachment.h"
#include "data/firebird/FirebirdError.h"
#include "data/firebird/Transaction.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <signal.h>
#include <unistd.h>

namespace qarvel::test {

namespace {

// Fixed paths of an installed Firebird 3.0 server. unavailableReason checks that each one exists
// before a server is launched from them.
const QString kServer = QStringLiteral("/usr/sbin/firebird");
const QString kLibrary = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");
const QString kPasswordFile = QStringLiteral("/etc/firebird/3.0/SYSDBA.password");
const QString kSecurityDatabase = QStringLiteral("/var/lib/firebird/3.0/system/security3.fdb");

// Listening on port 0 makes the system pick a free port. The probe closes when it goes out of
// scope, so another process can take the port before launch binds it. start therefore tries up to
// three fresh ports.
int freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// QProcess::execute returns the exit code, or a negative value when the program cannot start or
// crashes, so only a zero exit counts as success.
bool run(const QString& program, const QStringList& arguments) {
    return QProcess::execute(program, arguments) == 0;
}

} // namespace

FirebirdServer::FirebirdServer() = default;

FirebirdServer::~FirebirdServer() {
    stop();
}

// A process held by SIGSTOP does not act on SIGTERM until it is continued, so it is resumed first.
// A server that ignores terminate for 3 s is killed, then given another 3 s to finish.
void FirebirdServer::stop() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    resume();
    m_process.terminate();
    if (!m_process.waitForFinished(3000))
        m_process.kill();
    m_process.waitForFinished(3000);
}

QString FirebirdServer::ownDatabase() const {
    return host() + u':' + dataFolder() + QStringLiteral("own.fdb");
}

// Requires a running server whose own database exists. The user name is pasted into the statement
// unquoted, while the password goes through sqlQuote. Both statements take effect only at the
// commit.
void FirebirdServer::createUser(const data::ServiceAccount& account) const {
    fb::Attachment sysdba(
        data::conexaoParams(ownDatabase(), {QStringLiteral("SYSDBA"), sysdbaPassword()}));
    fb::Transaction transaction(sysdba);
    transaction.executeImmediate(QStringLiteral("CREATE OR ALTER USER ") + account.user +
                                 QStringLiteral(" PASSWORD ") + data::sqlQuote(account.password));
    transaction.executeImmediate(QStringLiteral("GRANT CREATE DATABASE TO USER ") + account.user);
    transaction.commit();
}

// The folder is handed to the firebird user so the server process can create databases in it. The
// returned path ends in '/' so a file name can be appended directly.
QString FirebirdServer::makeFolder(const QString& folder) const {
    const QString path = dataFolder() + folder;
    QDir().mkpath(path);
    run(QStringLiteral("chown"), {QStringLiteral("firebird:firebird"), path});
    return path + u'/';
}

// Each attempt launches on a new port and then creates own.fdb. A failed attempt is stopped before
// the next one, so at most one server process is left running.
bool FirebirdServer::start() {
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (launch(freePort()) && createOwnDatabase())
            return true;
        stop();
    }
    return false;
}

// Reusing m_port keeps connection strings built before the restart valid. Only logins are awaited,
// because own.fdb already exists from start.
bool FirebirdServer::restart() {
    stop();
    return launch(m_port) && takesLogins();
}

bool FirebirdServer::takesLogins() {
    // A server just started may take connections before it lets anyone log in.
    return retryWhileRunning([this] {
        const fb::Attachment probe(
            data::conexaoParams(ownDatabase(), {QStringLiteral("SYSDBA"), sysdbaPassword()}));
    });
}

// Creation is retried like a login, because the freshly started server may refuse it at first. The
// database is created in WIN1252.
bool FirebirdServer::createOwnDatabase() {
    return retryWhileRunning([this] {
        fb::Attachment::createDatabase(ownDatabase(), QStringLiteral("SYSDBA"), sysdbaPassword(),
                                       QStringLiteral("WIN1252"));
    });
}

// Retries for at most 15 s, pausing 200 ms after each FirebirdError, and gives up at once if the
// server process has exited. Exceptions of any other type propagate to the caller.
bool FirebirdServer::retryWhileRunning(const std::function<void()>& attempt) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 15000) {
        if (m_process.state() == QProcess::NotRunning)
            return false;
        try {
            attempt();
            return true;
        } catch (const fb::FirebirdError&) {
            QThread::msleep(200);
        }
    }
    return false;
}

// An empty string means a server can be launched. Otherwise the text names the first missing
// requirement: root rights, then each needed path in order.
QString FirebirdServer::unavailableReason() {
    if (geteuid() != 0)
        return QStringLiteral("the server runs as its own user, which needs root to arrange");
    for (const QString& path : {kServer, kLibrary, kPasswordFile, kSecurityDatabase,
                                QStringLiteral("/usr/bin/setpriv")}) {
        if (!QFileInfo::exists(path))
            return path + QStringLiteral(" is missing");
    }
    return QString();
}

// Returns false when no server is running or the signal cannot be sent. A suspended server stays
// connectable at the TCP level but answers nothing until resume.
bool FirebirdServer::suspend() {
    return m_process.state() == QProcess::Running &&
           ::kill(pid_t(m_process.processId()), SIGSTOP) == 0;
}

void FirebirdServer::resume() {
    if (m_process.state() == QProcess::Running)
        ::kill(pid_t(m_process.processId()), SIGCONT);
}

QString FirebirdServer::dataFolder() const {
    return m_root.path() + QStringLiteral("/data/");
}

QString FirebirdServer::host() const {
    return QStringLiteral("127.0.0.1/%1").arg(m_port);
}

// Takes the value after ISC_PASSWORD=, with or without quotes: the line ISC_PASSWORD="x1" gives
// x1. If the file cannot be read, nothing matches and the result is empty.
QString FirebirdServer::sysdbaPassword() const {
    QFile file(kPasswordFile);
    file.open(QIODevice::ReadOnly);
    const QRegularExpression line(QStringLiteral("ISC_PASSWORD=\"?([^\"\\n]*)\"?"));
    return line.match(QString::fromUtf8(file.readAll())).captured(1);
}

// readAll consumes the buffered output, hence the const_cast. Each call returns only what arrived
// since the previous read. With merged channels this includes the server's error output.
QString FirebirdServer::log() const {
    return QString::fromUtf8(const_cast<QProcess&>(m_process).readAll());
}

// Prepares the root folder as the server's installation folder and starts the server on the given
// port. Returns true as soon as the port accepts TCP connections; logins may still fail at that
// point.
bool FirebirdServer::launch(int port) {
    if (!m_root.isValid())
        return false;
    const QString root = m_root.path();
    QDir(root).mkpath(QStringLiteral("data"));
    QDir(root).mkpath(QStringLiteral("lock"));
    QDir(root).mkpath(QStringLiteral("intl"));
    // The server's own files are symlinked into the root, because the FIREBIRD variable below
    // points the server at the root instead of the package folder.
    for (const char* entry :
         {"plugins", "UDF", "firebird.msg", "plugins.conf", "databases.conf", "fbtrace.conf"})
        QFile::link(kLibrary + u'/' + QString::fromLatin1(entry),
                    root + u'/' + QString::fromLatin1(entry));
    // The character-set module is not found through a linked folder: copy it.
    for (const char* entry : {"intl/libfbintl.so", "intl/fbintl.conf"})
        QFile::copy(kLibrary + u'/' + QString::fromLatin1(entry),
                    root + u'/' + QString::fromLatin1(entry));
    // A server opens its security database for itself alone: servers of tests running at the
    // same time would refuse each other's logins over the package's one.
    const QString security = root + QStringLiteral("/security3.fdb");
    // On a relaunch the copy made earlier is kept, so users created by createUser survive a
    // restart.
    if (!QFileInfo::exists(security) && !QFile::copy(kSecurityDatabase, security))
        return false;
    // Stored before the configuration is written, so that host() and ownDatabase() match the port
    // the server binds.
    m_port = port;
    QFile conf(root + QStringLiteral("/firebird.conf"));
    conf.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // Binds the server to the loopback address only, on the chosen port, with UDFs disabled and
    // the copied security database.
    conf.write(QStringLiteral("RemoteBindAddress = 127.0.0.1\nRemoteServicePort = %1\nUdfAccess = "
                              "None\nSecurityDatabase = %2\n")
                   .arg(m_port)
                   .arg(security)
                   .toUtf8());
    conf.close();
    // The server runs as the firebird user, which needs to reach and write the whole root,
    // including the configuration and the security database copy.
    if (!run(QStringLiteral("chmod"), {QStringLiteral("755"), root}) ||
        !run(QStringLiteral("chown"),
             {QStringLiteral("-R"), QStringLiteral("firebird:firebird"), root}))
        return false;

    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // setpriv drops to the firebird user and group; env then sets FIREBIRD to the root and gives
    // the server its own lock folder.
    m_process.start(QStringLiteral("/usr/bin/setpriv"),
                    {QStringLiteral("--reuid=firebird"), QStringLiteral("--regid=firebird"),
                     QStringLiteral("--init-groups"), QStringLiteral("env"),
                     QStringLiteral("FIREBIRD=") + root,
                     QStringLiteral("FIREBIRD_LOCK=") + root + QStringLiteral("/lock"), kServer});
    if (!m_process.waitForStarted(5000))
        return false;
    QElapsedTimer timer;
    timer.start();
    // Polls the port every 100 ms for up to 10 s. If the process exits while being polled, the
    // wait stops at once.
    while (timer.elapsed() < 10000) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(m_port));
        if (socket.waitForConnected(200))
            return true;
        if (m_process.state() == QProcess::NotRunning)
            return false;
        QThread::msleep(100);
    }
    return false;
}

} // namespace qarvel::test
