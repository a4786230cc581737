/*
 * Starts and ends a Firebird transaction and runs unparameterised statements in it. The
 * constructor encodes TransactionOptions into a version-3 transaction parameter block and starts
 * the transaction on the attachment. commit and rollback end it and zero the handle, so isActive
 * turns false; the destructor rolls back only a transaction that is still active.
 */
#include "data/firebird/Transaction.h"

#include "data/firebird/Attachment.h"
#include "data/firebird/StatusCheck.h"

#include <QByteArray>

namespace qarvel::fb {

Transaction::Transaction(Attachment& attachment, const TransactionOptions& options)
    : m_attachment(attachment) {
    QByteArray tpb;
    tpb.append(char(isc_tpb_version3));
    tpb.append(char(options.readOnly ? isc_tpb_read : isc_tpb_write));
    if (options.readCommitted) {
        tpb.append(char(isc_tpb_read_committed));
        tpb.append(char(options.recordVersion ? isc_tpb_rec_version : isc_tpb_no_rec_version));
    } else {
        tpb.append(char(isc_tpb_concurrency));
    }
    tpb.append(char(options.wait ? isc_tpb_wait : isc_tpb_nowait));
    // The timeout is sent only when waiting, as a 4-byte little-endian count after its tag and
    // length: 5 seconds appends 5, 0, 0, 0.
    if (options.wait && options.lockTimeoutSeconds > 0) {
        const quint32 seconds = quint32(options.lockTimeoutSeconds);
        tpb.append(char(isc_tpb_lock_timeout));
        tpb.append(char(4));
        for (int shift = 0; shift < 32; shift += 8)
            tpb.append(char((seconds >> shift) & 0xFF));
    }
    // Each reserved table adds lock_write, the byte length of its name, the UTF-8 name and
    // protected.
    for (const QString& table : options.protectedWriteTables) {
        const QByteArray name = table.toUtf8();
        tpb.append(char(isc_tpb_lock_write));
        tpb.append(char(name.size()));
        tpb.append(name);
        tpb.append(char(isc_tpb_protected));
    }

    ISC_STATUS_ARRAY status;
    isc_start_transaction(status, &m_handle, 1, attachment.handle(), short(tpb.size()),
                          tpb.constData());
    // Zeroing the handle on failure keeps isActive false and stops the destructor from rolling
    // back a transaction that never began.
    if (status[0] == 1 && status[1] > 0)
        m_handle = 0;
    detail::throwOnError(status);
}

Transaction::~Transaction() {
    if (m_handle == 0)
        return;
    ISC_STATUS_ARRAY status;
    isc_rollback_transaction(status, &m_handle);
    m_handle = 0;
}

// The handle is cleared only after a successful commit, so after a failed commit the transaction
// is still active and can be rolled back.
void Transaction::commit() {
    ISC_STATUS_ARRAY status;
    isc_commit_transaction(status, &m_handle);
    detail::throwOnError(status);
    m_handle = 0;
}

// The handle is cleared before throwing, so even a failed rollback leaves the transaction
// inactive.
void Transaction::rollback() {
    if (m_handle == 0)
        return;
    ISC_STATUS_ARRAY status;
    isc_rollback_transaction(status, &m_handle);
    m_handle = 0;
    detail::throwOnError(status);
}

// Runs in dialect 3 inside this transaction; with no output descriptor no rows come back.
void Transaction::executeImmediate(const QString& sql) {
    const QByteArray text = sql.toUtf8();
    ISC_STATUS_ARRAY status;
    isc_dsql_execute_immediate(status, m_attachment.handle(), &m_handle, 0, text.constData(), 3,
                               nullptr);
    detail::throwOnError(status);
}

} // namespace qarvel::fb
