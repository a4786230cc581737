/*
 * Builds and queries FirebirdError, the exception this layer raises, and turns a Firebird status
 * vector into one. throwOnError walks the vector's clusters to collect status codes, text
 * arguments and operating-system errors. It then asks the client library for the SQLCODE and the
 * readable message lines, and throws. The other files pass their status array to it right after
 * each client call. explained copies an error with text put in front, so callers add context and
 * keep the codes and arguments.
 */
#include "data/firebird/FirebirdError.h"
#include "data/firebird/StatusCheck.h"

#include <algorithm>

namespace qarvel::fb {

FirebirdError::FirebirdError(const QString& message, std::vector<long> statusCodes, int sqlCode,
                             QStringList arguments, std::vector<SystemError> systemErrors)
    : std::runtime_error(message.toStdString()), m_message(message),
      m_statusCodes(std::move(statusCodes)), m_sqlCode(sqlCode), m_arguments(std::move(arguments)),
      m_systemErrors(std::move(systemErrors)) {}

// Looks at every code in the vector, not only the first, so an error nested under a more general
// one is still found.
bool FirebirdError::hasCode(long code) const {
    return std::find(m_statusCodes.begin(), m_statusCodes.end(), code) != m_statusCodes.end();
}

bool FirebirdError::hasSystemError(SystemError::Origin origin, long code) const {
    return std::any_of(m_systemErrors.begin(), m_systemErrors.end(),
                       [&](const SystemError& e) { return e.origin == origin && e.code == code; });
}

FirebirdError FirebirdError::explained(const QString& text) const {
    return FirebirdError(text + m_message, m_statusCodes, m_sqlCode, m_arguments, m_systemErrors);
}

namespace detail {

void throwOnError(const ISC_STATUS* status) {
    // A failed call leaves isc_arg_gds (1) in the first slot and a nonzero code in the second;
    // anything else, a zero code included, counts as success and returns without throwing.
    if (status[0] != 1 || status[1] <= 0)
        return;
    std::vector<long> codes;
    QStringList arguments;
    std::vector<SystemError> systemErrors;
    // The vector is a run of clusters, each a kind tag followed by its payload and ended by
    // isc_arg_end; p steps past the tag and then past exactly that kind's payload.
    for (const ISC_STATUS* p = status; *p != isc_arg_end;) {
        const ISC_STATUS kind = *p++;
        switch (kind) {
        case isc_arg_gds:
            codes.push_back(long(*p++));
            break;
        case isc_arg_string:
        case isc_arg_interpreted:
            arguments << QString::fromUtf8(reinterpret_cast<const char*>(*p++));
            break;
        case isc_arg_cstring:
            // A counted string takes two slots, length then pointer, and is not null-terminated,
            // so the length bounds the copy and p skips both slots.
            arguments << QString::fromUtf8(reinterpret_cast<const char*>(p[1]), int(p[0]));
            p += 2;
            break;
        case isc_arg_unix:
            systemErrors.push_back({SystemError::Origin::Unix, long(*p++)});
            break;
        case isc_arg_win32:
            systemErrors.push_back({SystemError::Origin::Windows, long(*p++)});
            break;
        default:
            // Any other kind is taken to carry one payload slot, which is skipped so the walk
            // stays on cluster boundaries.
            ++p;
        }
    }
    const int sqlCode = int(isc_sqlcode(status));
    QString message;
    char buffer[1024];
    const ISC_STATUS* cursor = status;
    // fb_interpret writes one message per call and moves cursor on, returning zero when none is
    // left; the lines are joined with newlines.
    while (fb_interpret(buffer, sizeof buffer, &cursor)) {
        if (!message.isEmpty())
            message += u'\n';
        message += QString::fromUtf8(buffer);
    }
    throw FirebirdError(message, std::move(codes), sqlCode, std::move(arguments),
                        std::move(systemErrors));
}

} // namespace detail

} // namespace qarvel::fb
