/*
 * Attaches to a Firebird database when constructed, building the parameter block from
 * AttachParams. The destructor detaches without reporting errors, while detach() throws them.
 * cancelOperation and textIsUtf8 work on the open attachment, and createDatabase makes a new
 * database and detaches at once.
 */
#include "data/firebird/Attachment.h"

#include "data/firebird/StatusCheck.h"

#include <QByteArray>

namespace qarvel::fb {

// The handle is kept as a 32-bit value.
static_assert(sizeof(FB_API_HANDLE) == sizeof(std::uint32_t), "handle size");

namespace {

// Each item is its tag, a one-byte length and the value cut to 255 bytes, so a 300-byte password
// sends only its first 255 bytes.
void appendItem(QByteArray& block, char tag, const QByteArray& value) {
    block.append(tag);
    block.append(char(std::min<qsizetype>(value.size(), 255)));
    block.append(value.left(255));
}

// Doubles single quotes for an SQL string literal: a'b becomes 'a''b'.
QString quoted(const QString& text) {
    QString doubled = text;
    doubled.replace(u'\'', QStringLiteral("''"));
    return u'\'' + doubled + u'\'';
}

} // namespace

Attachment::Attachment(const AttachParams& params) : m_params(params) {
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    appendItem(dpb, isc_dpb_user_name, params.user.toUtf8());
    appendItem(dpb, isc_dpb_password, params.password.toUtf8());
    if (!params.role.isEmpty())
        appendItem(dpb, isc_dpb_sql_role_name, params.role.toUtf8());
    appendItem(dpb, isc_dpb_lc_ctype, params.charset.toUtf8());
    // The dialect item has a one-byte length and then the dialect value.
    dpb.append(char(isc_dpb_sql_dialect));
    dpb.append(char(1));
    dpb.append(char(3));
    // The timeout item is sent only for a positive value, as four bytes with the lowest first: 30
    // becomes 30, 0, 0, 0.
    if (params.connectTimeoutSeconds > 0) {
        const quint32 seconds = quint32(params.connectTimeoutSeconds);
        dpb.append(char(isc_dpb_connect_timeout));
        dpb.append(char(4));
        for (int shift = 0; shift < 32; shift += 8)
            dpb.append(char((seconds >> shift) & 0xFF));
    }
    // The forced-writes setting is optional and is sent only when it has a value, as a one-byte 1
    // or 0.
    if (params.forcedWrites) {
        dpb.append(char(isc_dpb_force_write));
        dpb.append(char(1));
        dpb.append(char(*params.forcedWrites ? 1 : 0));
    }

    ISC_STATUS_ARRAY status;
    const QByteArray name = params.database.toUtf8();
    isc_attach_database(status, short(name.size()), name.constData(), &m_handle, short(dpb.size()),
                        dpb.constData());
    // A failed attach clears the handle before throwOnError, so no handle from a failed attach is
    // kept.
    if (status[0] == 1 && status[1] > 0)
        m_handle = 0;
    detail::throwOnError(status);
}

Attachment::~Attachment() {
    if (m_handle == 0)
        return;
    ISC_STATUS_ARRAY status;
    isc_detach_database(status, &m_handle);
    m_handle = 0;
}

void Attachment::detach() {
    if (m_handle == 0)
        return;
    ISC_STATUS_ARRAY status;
    isc_detach_database(status, &m_handle);
    m_handle = 0;
    detail::throwOnError(status);
}

void Attachment::cancelOperation() {
    if (m_handle == 0)
        return;
    // Nothing to cancel is not an error for the caller.
    ISC_STATUS_ARRAY status;
    fb_cancel_operation(status, &m_handle, fb_cancel_raise);
}

bool Attachment::textIsUtf8() const {
    return m_params.charset.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) == 0;
}

void Attachment::createDatabase(const QString& database, const QString& user,
                                const QString& password, const QString& defaultCharset) {
    const QString sql = QStringLiteral("CREATE DATABASE %1 USER %2 PASSWORD %3 PAGE_SIZE 8192 "
                                       "DEFAULT CHARACTER SET %4")
                            .arg(quoted(database), quoted(user), quoted(password), defaultCharset);
    const QByteArray text = sql.toUtf8();
    ISC_STATUS_ARRAY status;
    FB_API_HANDLE db = 0;
    FB_API_HANDLE tr = 0;
    // CREATE DATABASE run with zero handles attaches the new database into db, which is why it is
    // detached right after.
    isc_dsql_execute_immediate(status, &db, &tr, 0, text.constData(), 3, nullptr);
    detail::throwOnError(status);
    isc_detach_database(status, &db);
    detail::throwOnError(status);
}

} // namespace qarvel::fb
