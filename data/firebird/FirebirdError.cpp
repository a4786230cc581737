#include "data/firebird/FirebirdError.h"
#include "data/firebird/StatusCheck.h"

#include <algorithm>

namespace qarvel::fb {

FirebirdError::FirebirdError(const QString& message, std::vector<long> statusCodes, int sqlCode)
    : std::runtime_error(message.toStdString()), m_message(message),
      m_statusCodes(std::move(statusCodes)), m_sqlCode(sqlCode) {}

bool FirebirdError::hasCode(long code) const {
    return std::find(m_statusCodes.begin(), m_statusCodes.end(), code) != m_statusCodes.end();
}

namespace detail {

void throwOnError(const ISC_STATUS* status) {
    if (status[0] != 1 || status[1] <= 0)
        return;
    std::vector<long> codes;
    for (const ISC_STATUS* p = status; *p != isc_arg_end;) {
        const ISC_STATUS kind = *p++;
        if (kind == isc_arg_gds)
            codes.push_back(long(*p++));
        else if (kind == isc_arg_cstring)
            p += 2;
        else
            ++p;
    }
    const int sqlCode = int(isc_sqlcode(status));
    QString message;
    char buffer[1024];
    const ISC_STATUS* cursor = status;
    while (fb_interpret(buffer, sizeof buffer, &cursor)) {
        if (!message.isEmpty())
            message += u'\n';
        message += QString::fromUtf8(buffer);
    }
    throw FirebirdError(message, std::move(codes), sqlCode);
}

} // namespace detail

} // namespace qarvel::fb
