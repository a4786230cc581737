#pragma once

#include "data/ServiceAccount.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <functional>

namespace qarvel::test {

// A Firebird server of the Debian package started on a loopback port for one test, running as
// its own user with a configuration and lock folder of its own, stopped with the object.
class FirebirdServer {
public:
    FirebirdServer();
    ~FirebirdServer();

    // Empty when a server can be started here, else why not (not root, package missing).
    static QString unavailableReason();

    // Starts the server and creates, as SYSDBA, a database of the server's own (ownDatabase());
    // a port another process took in the meantime makes it try again on a new one.
    bool start();
    // "host:path" of the database start() created.
    QString ownDatabase() const;
    // Creates `account` as a user of the server, allowed to create databases (through SYSDBA and
    // its own database).
    void createUser(const data::ServiceAccount& account) const;
    // Creates `folder` under dataFolder() for the server's user; returns it with a trailing "/".
    QString makeFolder(const QString& folder) const;
    int port() const { return m_port; }
    // A folder the server may create databases in, with a trailing "/".
    QString dataFolder() const;
    // "127.0.0.1/<port>" for connection strings.
    QString host() const;
    QString sysdbaPassword() const;
    QString log() const;
    // Freezes the running server (it still takes connections but answers nothing), and lets
    // it go on.
    bool suspend();
    void resume();
    // Stops the server as its service would be stopped; its clients lose their connections.
    void stop();
    // Starts it again on the same port, over the same databases, and waits until it takes logins.
    bool restart();

private:
    bool launch(int port);
    bool createOwnDatabase();
    bool takesLogins();
    // Runs `attempt` until it throws no Firebird error, for up to 15 s while the server runs.
    bool retryWhileRunning(const std::function<void()>& attempt);

    QTemporaryDir m_root;
    QProcess m_process;
    int m_port = 0;
};

} // namespace qarvel::test
