#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace qarvel::fb {

struct AttachParams {
    // A file path opens the database in this process (embedded); "host:path" or
    // "host/port:path" talks to a server.
    QString database;
    QString user;
    QString password;
    QString role;
    QString charset = QStringLiteral("UTF8");
    // When set, attaching also switches the database's forced writes on or off (its owner
    // only); the throwaway databases of tests and demos run without them.
    std::optional<bool> forcedWrites;
    // Seconds to wait for a server to answer before giving up; 0 keeps the client's default.
    int connectTimeoutSeconds = 0;
};

// One open connection to a Firebird database. Texts travel as UTF-8 whatever the connection
// character set; a WIN1252 connection character set is converted by the server.
class Attachment {
public:
    explicit Attachment(const AttachParams& params); // throws FirebirdError
    ~Attachment();
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    // Creates an empty database file owned by `user`; dialect 3.
    static void createDatabase(const QString& database, const QString& user,
                               const QString& password, const QString& defaultCharset);

    void detach();
    // Asks the statement running on this attachment, from another thread, to stop: it then
    // fails with Firebird's "operation was cancelled". Does nothing when none is running.
    void cancelOperation();
    bool isAttached() const { return m_handle != 0; }
    const AttachParams& params() const { return m_params; }
    bool textIsUtf8() const;

    std::uint32_t* handle() { return &m_handle; }

private:
    AttachParams m_params;
    std::uint32_t m_handle = 0;
};

} // namespace qarvel::fb
