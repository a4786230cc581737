/*
 * Builds a fresh accounting database for one exercise, installs the procedures, and gives tests
 * ways to write fixture rows, run statements and turn result sets into comparable text. The
 * constructor optionally seeds the client row, creates the exception ERRO and runs the
 * installation script, each committed in turn. select and execute each open and commit a
 * transaction of their own on the one shared attachment.
 */
#include "tests/sql/ProcedureDatabase.h"

#include "data/Connection.h"
#include "data/ScriptRunner.h"
#include "data/firebird/Transaction.h"
#include "sql/InstallationScript.h"

namespace qarvel::test {

// m_test is declared before m_attachment, so it exists when attachAccounting() runs in the
// initializer list.
ProcedureDatabase::ProcedureDatabase(int year, Contents contents)
    : m_test(year), m_attachment(m_test.attachAccounting()) {
    if (contents == Contents::ClientRow)
        m_test.seedClient();
    fb::Transaction transaction(*m_attachment);
    transaction.executeImmediate(QStringLiteral("CREATE EXCEPTION ERRO ''"));
    transaction.commit();
    install();
}

void ProcedureDatabase::install() {
    fb::Transaction transaction(*m_attachment);
    data::runScript(transaction, sql::installationScript());
    transaction.commit();
}

void ProcedureDatabase::write(const std::function<void(fixture::Scenario&)>& rows) const {
    m_test.write(rows);
}

fb::ResultSet ProcedureDatabase::select(const QString& sql) {
    fb::Transaction transaction(*m_attachment);
    fb::ResultSet rows = data::selectIn(transaction, sql);
    transaction.commit();
    return rows;
}

void ProcedureDatabase::execute(const QString& sql) {
    fb::Transaction transaction(*m_attachment);
    transaction.executeImmediate(sql);
    transaction.commit();
}

namespace {

// Renders each value as the text tests compare: a scaled 300 becomes '300.00' and -20 becomes
// '-20.00'.
QString valueText(const fb::Value& value) {
    switch (value.type()) {
    case fb::Value::Type::Null:
        return QStringLiteral("-");
    case fb::Value::Type::Double:
    case fb::Value::Type::Scaled:
        return QString::number(value.toDouble(), 'f', 2);
    case fb::Value::Type::Date:
        return value.toDate().toString(Qt::ISODate);
    default:
        return value.toString();
    }
}

} // namespace

QStringList rowsAsText(const fb::ResultSet& rows) {
    QStringList lines;
    for (const std::vector<fb::Value>& row : rows.rows) {
        QStringList values;
        for (const fb::Value& value : row)
            values << valueText(value);
        lines << values.join(QStringLiteral(" | "));
    }
    return lines;
}

QStringList filledColumns(const fb::ResultSet& rows) {
    QStringList lines;
    for (const std::vector<fb::Value>& row : rows.rows) {
        QStringList values;
        for (std::size_t i = 0; i < row.size(); ++i) {
            const fb::Value& value = row[i];
            // Zero is skipped for any numeric type, so a column holding 0.00 vanishes just like a
            // null one.
            if (value.isNull() || (value.isNumeric() && value.toDouble() == 0))
                continue;
            QString name = rows.columns[i].name;
            // 'OUT_CONTA' is printed as 'CONTA'.
            if (name.startsWith(QLatin1String("OUT_")))
                name = name.mid(4);
            values << name + u'=' + valueText(value);
        }
        lines << values.join(u' ');
    }
    return lines;
}

} // namespace qarvel::test
