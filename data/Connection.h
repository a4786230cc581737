#pragma once

#include "data/firebird/Attachment.h"
#include "data/firebird/ResultSet.h"
#include "data/firebird/Transaction.h"
#include "data/firebird/Value.h"

#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace qarvel::data {

// A named database connection of a data module (Conexao, ConexaoPCASP). A statement run on a
// closed connection opens it first; each statement outside inTransaction runs in a
// transaction of its own, committed at once.
class Connection {
public:
    explicit Connection(QString name);
    ~Connection();

    const QString& name() const { return m_name; }

    // Called before every open; it may set the parameters or end the program.
    std::function<void(Connection&)> beforeConnect;
    std::function<void(Connection&)> afterConnect;

    void setParams(const fb::AttachParams& params, const fb::TransactionOptions& options);
    const fb::AttachParams& params() const { return m_params; }
    const fb::TransactionOptions& transactionOptions() const { return m_options; }

    void open();
    void close();
    bool isOpen() const { return m_attachment != nullptr; }
    // From any thread: stops the statement running on the connection, which then fails with
    // Firebird's "operation was cancelled"; nothing happens when none runs.
    void cancel();

    fb::ResultSet select(const QString& sql, const std::vector<fb::Value>& parameters = {});
    // When set, a select without parameters takes the rows it gives, when it gives any, instead
    // of running (the same statement run ahead on another attachment).
    std::function<std::optional<fb::ResultSet>(const QString& sql)> ranAhead;
    // Returns the number of rows the statement changed.
    int execute(const QString& sql, const std::vector<fb::Value>& parameters = {});

    // Runs `work` in one transaction: committed when it returns, rolled back when it throws.
    template <typename Work>
    auto inTransaction(Work&& work) -> decltype(work(std::declval<fb::Transaction&>())) {
        fb::Transaction transaction(attachment(), m_options);
        if constexpr (std::is_void_v<decltype(work(transaction))>) {
            work(transaction);
            transaction.commit();
        } else {
            auto result = work(transaction);
            transaction.commit();
            return result;
        }
    }

    fb::Attachment& attachment();

    int Tag = 0;

private:
    QString m_name;
    fb::AttachParams m_params;
    fb::TransactionOptions m_options;
    std::unique_ptr<fb::Attachment> m_attachment;
    std::mutex m_attachmentMutex; // opening and closing against cancel() from another thread
};

// Runs one select inside an open transaction.
fb::ResultSet selectIn(fb::Transaction& transaction, const QString& sql,
                       const std::vector<fb::Value>& parameters = {});
// Runs one statement inside an open transaction; returns the rows it changed.
int executeIn(fb::Transaction& transaction, const QString& sql,
              const std::vector<fb::Value>& parameters = {});

} // namespace qarvel::data
