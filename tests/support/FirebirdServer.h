#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace qarvel::test {

// A Firebird server of the Debian package started on a loopback port for one test, running as
// its own user with a configuration and lock folder of its own, stopped with the object.
class FirebirdServer {
public:
    FirebirdServer();
    ~FirebirdServer();

    // Empty when a server can be started here, else why not (not root, package missing).
    static QString unavailableReason();

    bool start();
    int port() const { return m_port; }
    // A folder the server may create databases in, with a trailing "/".
    QString dataFolder() const;
    // "127.0.0.1/<port>" for connection strings.
    QString host() const;
    QString sysdbaPassword() const;
    QString log() const;

private:
    QTemporaryDir m_root;
    QProcess m_process;
    int m_port = 0;
};

} // namespace qarvel::test
