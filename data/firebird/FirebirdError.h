#pragma once

#include <QString>

#include <stdexcept>
#include <vector>

namespace qarvel::fb {

// An error reported by the Firebird client or server, with the status codes of its status
// vector (335544xxx) and its SQLCODE.
class FirebirdError : public std::runtime_error {
public:
    FirebirdError(const QString& message, std::vector<long> statusCodes, int sqlCode);

    const QString& message() const { return m_message; }
    const std::vector<long>& statusCodes() const { return m_statusCodes; }
    long primaryCode() const { return m_statusCodes.empty() ? 0 : m_statusCodes.front(); }
    bool hasCode(long code) const;
    int sqlCode() const { return m_sqlCode; }

private:
    QString m_message;
    std::vector<long> m_statusCodes;
    int m_sqlCode;
};

} // namespace qarvel::fb
