/*
 * Reads and writes the CADCLI register and the CONFIG_VORN parameters of one database entity over
 * a connection. Every query is narrowed by FiltraDB, which adds a DB = n condition only when
 * EstruturaDB finds a VERSAO script number at or above the multi-entity threshold; that number is
 * cached once read. A refresh sets the database context and caches a fixed set of register
 * columns. Parameters and lock columns are read on first use and kept.
 */
#include "data/TCadCli.h"

#include "data/SqlText.h"
#include "data/error/Errors.h"
#include "data/firebird/FirebirdError.h"

namespace qarvel::data {

// All refresh work happens here, so for db >= 0 a closed connection is opened at construction.
TCadCli::TCadCli(Connection& connection, int db) : m_connection(connection), m_db(db) {
    refreshConnection(db);
}

// A negative db marks the script number unknown, so EstruturaDB queries VERSAO again; a
// non-negative db opens a closed connection.
void TCadCli::refreshConnection(int db) {
    m_db = db;
    if (db < 0)
        m_nroScript = -1;
    else if (!m_connection.isOpen())
        m_connection.open();
    if (m_connection.isOpen()) {
        setContextoDB(m_connection);
        loadCachedFields();
    }
}

void TCadCli::setContextoDB(Connection& connection) {
    if (!connection.isOpen())
        return;
    try {
        // The number is passed as quoted text; db 3 gives EXECUTE PROCEDURE SET_CONTEXTO('_DB',
        // '3');
        connection.execute(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('_DB', ") +
                           sqlQuote(QString::number(m_db)) + QStringLiteral(");"));
    } catch (const std::exception&) {
        // The context procedure exists only in multi-entity databases.
    }
}

bool TCadCli::EstruturaDB() {
    // A known script number (>= 0) returns the cached answer with no query. An empty VERSAO leaves
    // the result false and the number unknown, so the next call queries again.
    if (!m_connection.isOpen() || m_nroScript >= 0)
        return m_estruturaDb;
    m_estruturaDb = false;
    const fb::ResultSet rows = m_connection.select(QStringLiteral("SELECT NROSCRIPT FROM VERSAO"));
    if (!rows.isEmpty()) {
        m_nroScript = int(rows.value(0, QStringLiteral("NROSCRIPT")).toInteger().value_or(0));
        m_estruturaDb = m_nroScript >= kFirstMultiEntityScript;
    }
    return m_estruturaDb;
}

int TCadCli::DB() {
    return EstruturaDB() ? m_db : -1;
}

// With alias B, keyword AND and db 2 the result is "  AND B.DB = 2 ". Without the multi-entity
// structure it is empty, so the query stays unfiltered.
QString TCadCli::FiltraDB(const QString& alias, const QString& keyword) {
    const int db = DB();
    if (db < 0)
        return QString();
    QString clause = QStringLiteral(" ");
    if (!keyword.trimmed().isEmpty())
        clause += u' ' + keyword.trimmed() + u' ';
    if (!alias.trimmed().isEmpty())
        clause += alias.trimmed() + u'.';
    return clause + QStringLiteral("DB = ") + QString::number(db) + u' ';
}

void TCadCli::loadCachedFields() {
    const QString sql = QStringLiteral("select est, mexer, cgc, SEMXML, clnt1, CICLO_PPA, "
                                       "CONTROLE_RESERVA, cid, CGC, ENDERE, PCASP, CIDADE_IBGE "
                                       "from cadcli ") +
                        FiltraDB(QString(), QStringLiteral("WHERE"));
    fb::ResultSet rows;
    try {
        // On failure each column is added in its own statement, with errors ignored, and the
        // select runs once more; a second failure propagates.
        rows = m_connection.select(sql);
    } catch (const fb::FirebirdError&) {
        // An older register: add the columns it lacks, then read again.
        for (const char* alter : {"ALTER TABLE CADCLI ADD SEMXML VARCHAR(1);",
                                  "ALTER TABLE CADCLI ADD CICLO_PPA INTEGER;",
                                  "ALTER TABLE CADCLI ADD PCASP VARCHAR(1);",
                                  "ALTER TABLE CADCLI ADD CIDADE_IBGE VARCHAR(7);"}) {
            try {
                m_connection.execute(QString::fromLatin1(alter));
            } catch (const fb::FirebirdError&) {
                // The column may already exist.
            }
        }
        rows = m_connection.select(sql);
    }
    // With no register row, the cached fields keep their earlier values.
    if (rows.isEmpty())
        return;
    auto text = [&rows](const char* column) {
        return rows.value(0, QString::fromLatin1(column)).toString();
    };
    m_estado = text("EST");
    m_exercicio = text("MEXER");
    m_cnpj = text("CGC");
    // Flag columns read true only for the exact text S.
    m_semXml = text("SEMXML") == QLatin1String("S");
    m_clnt1 = text("CLNT1");
    m_cicloPpa = int(rows.value(0, QStringLiteral("CICLO_PPA")).toInteger().value_or(0));
    m_controleReserva = text("CONTROLE_RESERVA") == QLatin1String("S");
    m_cidade = text("CID");
    m_endereco = text("ENDERE");
    m_pcasp = text("PCASP") == QLatin1String("S");
    m_cidadeIbge = text("CIDADE_IBGE");
}

QString TCadCli::firstColumn(const QString& sql, const QString& column) {
    if (!m_connection.isOpen())
        return QString();
    const fb::ResultSet rows = m_connection.select(sql);
    return rows.value(0, column).toString();
}

QString TCadCli::GetCampo(const QString& campo) {
    if (!m_connection.isOpen())
        return QString();
    const fb::ResultSet rows = m_connection.select(QStringLiteral("select * from cadcli ") +
                                                   FiltraDB(QString(), QStringLiteral("WHERE")));
    // Selecting every column lets a missing field be reported by name instead of as an SQL error.
    if (rows.columnIndex(campo) < 0)
        throw dataAccessError(QStringLiteral("Campo: ") + campo +
                              QStringLiteral(" não encontrado na tabela cadcli.") +
                              QStringLiteral("\r\n") +
                              QStringLiteral("Por favor atualizar o sistema ou entra em contato "
                                             "com o nosso suporte"));
    return rows.value(0, campo).toString();
}

void TCadCli::SetCampo(const QString& campo, const QString& valor) {
    if (!m_connection.isOpen())
        return;
    // The field name is spliced into the statement, so anything not shaped like an identifier is
    // refused first.
    if (!isSqlIdentifier(campo))
        throw dataAccessError(QStringLiteral("Campo: ") + campo +
                              QStringLiteral(" não encontrado na tabela cadcli."));
    // An empty value writes NULL.
    const QString value =
        valor.isEmpty() ? QStringLiteral(" = NULL ") : QStringLiteral(" = ") + sqlQuote(valor);
    m_connection.execute(QStringLiteral("UPDATE CADCLI SET ") + campo + value +
                         FiltraDB(QString(), QStringLiteral("WHERE")));
}

QString TCadCli::RETORNA_PARAMETRO(const QString& modulo, const QString& parametro) {
    if (!m_connection.isOpen())
        return QString();
    // The whole parameter table is read on the first call and kept for the object's life. Keys are
    // MODULO;PARAMETRO, and with duplicates the first row read wins.
    if (!m_parameters) {
        const fb::ResultSet rows = m_connection.select(
            QStringLiteral("SELECT A.MODULO, A.PARAMETRO, A.VALOR FROM CONFIG_VORN A ") +
            FiltraDB(QStringLiteral("A"), QStringLiteral("WHERE")));
        QHash<QString, QString> cache;
        for (std::size_t i = 0; i < rows.rows.size(); ++i) {
            const QString key = rows.value(i, QStringLiteral("MODULO")).toString() + u';' +
                                rows.value(i, QStringLiteral("PARAMETRO")).toString();
            if (!cache.contains(key))
                cache.insert(key, rows.value(i, QStringLiteral("VALOR")).toString());
        }
        m_parameters = cache;
    }
    // Lookups are exact and case-sensitive; a missing key gives an empty text, and values come
    // back trimmed.
    return m_parameters->value(modulo + u';' + parametro).trimmed();
}

QString TCadCli::Empresa() {
    return firstColumn(QStringLiteral("select empresa from cadcli ") +
                           FiltraDB(QStringLiteral("CADCLI"), QStringLiteral("WHERE")),
                       QStringLiteral("empresa"));
}

QString TCadCli::EmpresaTipo() {
    return firstColumn(QStringLiteral("select a.tipo from tabempresa a inner join cadcli b on "
                                      "b.empresa = a.empresa ") +
                           FiltraDB(QStringLiteral("B"), QStringLiteral("AND")),
                       QStringLiteral("Tipo"));
}

QString TCadCli::CHAVE() {
    return firstColumn(QStringLiteral("select CHAVE FROM CADCLI ") +
                           FiltraDB(QString(), QStringLiteral("WHERE")),
                       QStringLiteral("CHAVE"));
}

// A blank cache is queried again on every call, while a non-blank one is kept; setTRAVA and
// setTRAVADIARIO write the column without touching these caches.
QString TCadCli::lock(QString& cache, const QString& column) {
    if (m_connection.isOpen() && cache.trimmed().isEmpty())
        cache = firstColumn(QStringLiteral("select ") + column + QStringLiteral(" FROM CADCLI ") +
                                FiltraDB(QString(), QStringLiteral("WHERE")),
                            column);
    return cache;
}

QString TCadCli::TRAVA() {
    return lock(m_trava, QStringLiteral("TRAVA"));
}

QString TCadCli::TRAVADIARIO() {
    return lock(m_travaDiario, QStringLiteral("TRAVADIARIO"));
}

void TCadCli::setTRAVA(const QString& value) {
    SetCampo(QStringLiteral("TRAVA"), value);
}

void TCadCli::setTRAVADIARIO(const QString& value) {
    SetCampo(QStringLiteral("TRAVADIARIO"), value);
}

} // namespace qarvel::data
