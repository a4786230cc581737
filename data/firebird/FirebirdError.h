#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace qarvel::fb {

// An operating-system error the status vector carried (the file or network call behind a
// Firebird error).
struct SystemError {
    enum class Origin { Unix, Windows };
    Origin origin = Origin::Unix;
    long code = 0;
};

// An error reported by the Firebird client or server, with the status codes of its status
// vector (335544xxx), their text arguments, the operating-system errors and the SQLCODE.
class FirebirdError : public std::runtime_error {
public:
    FirebirdError(const QString& message, std::vector<long> statusCodes, int sqlCode,
                  QStringList arguments = {}, std::vector<SystemError> systemErrors = {});

    const QString& message() const { return m_message; }
    const std::vector<long>& statusCodes() const { return m_statusCodes; }
    long primaryCode() const { return m_statusCodes.empty() ? 0 : m_statusCodes.front(); }
    bool hasCode(long code) const;
    int sqlCode() const { return m_sqlCode; }
    // The text arguments in order ("open" and the file name of an I/O error, ...).
    const QStringList& arguments() const { return m_arguments; }
    const std::vector<SystemError>& systemErrors() const { return m_systemErrors; }
    bool hasSystemError(SystemError::Origin origin, long code) const;

    // The same error with `text` in front of its message.
    FirebirdError explained(const QString& text) const;

private:
    QString m_message;
    std::vector<long> m_statusCodes;
    int m_sqlCode;
    QStringList m_arguments;
    std::vector<SystemError> m_systemErrors;
};

} // namespace qarvel::fb
