#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace qarvel::fb {

class Attachment;

struct TransactionOptions {
    bool readCommitted = true; // otherwise snapshot
    bool recordVersion = true;
    bool wait = true; // wait on lock conflicts instead of failing at once
    bool readOnly = false;
    // While waiting: give up on a lock after this many seconds (0: wait as long as it takes).
    int lockTimeoutSeconds = 0;
    // Tables reserved for protected write when the transaction starts: no other transaction
    // writes them until this one ends, and the start waits for those already writing them.
    QStringList protectedWriteTables;
};

// A transaction on one attachment; rolled back when destroyed while still active.
class Transaction {
public:
    explicit Transaction(Attachment& attachment, const TransactionOptions& options = {});
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool isActive() const { return m_handle != 0; }

    Attachment& attachment() { return m_attachment; }
    std::uint32_t* handle() { return &m_handle; }

    // Runs a statement that returns no rows and takes no parameters (DDL among them).
    void executeImmediate(const QString& sql);

private:
    Attachment& m_attachment;
    std::uint32_t m_handle = 0;
};

} // namespace qarvel::fb
