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
    if (beforeConnect)
        beforeConnect(*this);
    m_attachment = std::make_unique<fb::Attachment>(m_params);
    if (afterConnect)
        afterConnect(*this);
}

void Connection::close() {
    m_attachment.reset();
}

fb::Attachment& Connection::attachment() {
    open();
    return *m_attachment;
}

fb::ResultSet Connection::select(const QString& sql, const std::vector<fb::Value>& parameters) {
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
    return fb::ResultSet::readAll(statement);
}

int executeIn(fb::Transaction& transaction, const QString& sql,
              const std::vector<fb::Value>& parameters) {
    fb::Statement statement(transaction, sql);
    statement.execute(parameters);
    return statement.affectedRows();
}

} // namespace qarvel::data
