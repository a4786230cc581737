/*
 * Opens the attachment lazily and runs each select or execute in a transaction of its own through
 * inTransaction. The mutex guards only the moments when the attachment pointer is set or taken, so
 * cancel() can reach it from another thread.
 */
#include "data/Connection.h"

#include "data/firebird/Statement.h"

namespace qarvel::data {

Connection::Connection(QString name) : m_name(std::move(name)) {}

Connection::~Connection() = default;

void Connection::setParams(const fb::AttachParams& params, const fb::TransactionOptions& options) {
    m_params = params;
    m_options = options;
}

void Connection::open() {
    if (isOpen())
        return;
    // The hook runs before the attachment is built, so parameters it sets through setParams are
    // the ones used.
    if (beforeConnect)
        beforeConnect(*this);
    // The attachment is built outside the lock, so a slow connect does not block cancel(). Other
    // threads can see it only once it is open.
    auto attachment = std::make_unique<fb::Attachment>(m_params);
    {
        const std::lock_guard<std::mutex> lock(m_attachmentMutex);
        m_attachment = std::move(attachment);
    }
    if (afterConnect)
        afterConnect(*this);
}

void Connection::close() {
    std::unique_ptr<fb::Attachment> closing;
    {
        const std::lock_guard<std::mutex> lock(m_attachmentMutex);
        // The attachment is moved out under the lock and destroyed when `closing` leaves scope,
        // after the lock is released.
        closing = std::move(m_attachment);
    }
}

void Connection::cancel() {
    const std::lock_guard<std::mutex> lock(m_attachmentMutex);
    if (m_attachment)
        m_attachment->cancelOperation();
}

fb::Attachment& Connection::attachment() {
    open();
    return *m_attachment;
}

fb::ResultSet Connection::select(const QString& sql, const std::vector<fb::Value>& parameters) {
    // Only a select without parameters asks ranAhead. An empty optional falls through and the
    // statement runs normally.
    if (ranAhead && parameters.empty()) {
        if (std::optional<fb::ResultSet> rows = ranAhead(sql))
            return std::move(*rows);
    }
    return inTransaction(
        [&](fb::Transaction& transaction) { return selectIn(transaction, sql, parameters); });
}

int Connection::execute(const QString& sql, const std::vector<fb::Value>& parameters) {
    return inTransaction(
        [&](fb::Transaction& transaction) { return executeIn(transaction, sql, parameters); });
}

fb::ResultSet selectIn(fb::Transaction& transaction, const QString& sql,
                       const std::vector<fb::Value>& parameters) {
    fb::Statement statement(transaction, sql);
    statement.execute(parameters);
    // All rows are read before inTransaction commits, so the result outlives the statement and
    // transaction.
    return fb::ResultSet::readAll(statement);
}

int executeIn(fb::Transaction& transaction, const QString& sql,
              const std::vector<fb::Value>& parameters) {
    fb::Statement statement(transaction, sql);
    statement.execute(parameters);
    return statement.affectedRows();
}

} // namespace qarvel::data
