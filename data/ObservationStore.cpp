/*
 * Reads and writes one observation text per instruction, annex, year and month in RO_OBS, through
 * the shared connection. Both calls bind the four key values as parameters, not as text in the
 * SQL.
 */
#include "data/ObservationStore.h"

namespace qarvel::data {

const QString ObservationStore::kSelectSql =
    QStringLiteral("SELECT * FROM RO_OBS WHERE INS=? AND ANEXO=? AND ANO=? AND MES=?");

QString ObservationStore::load(const QString& ins, const QString& anexo, int ano, int mes) {
    return m_connection
        .select(kSelectSql, {fb::Value::text(ins), fb::Value::text(anexo), fb::Value::integer(ano),
                             fb::Value::integer(mes)})
        .value(0, QStringLiteral("OBS"))
        .toString();
}

void ObservationStore::save(const QString& ins, const QString& anexo, int ano, int mes,
                            const QString& text) {
    // MATCHING on the four key columns keeps a single row per month: an existing row gets its OBS
    // replaced, otherwise a row is added.
    m_connection.execute(QStringLiteral("UPDATE OR INSERT INTO RO_OBS (INS, ANEXO, ANO, MES, OBS) "
                                        "VALUES (?, ?, ?, ?, ?) MATCHING (INS, ANEXO, ANO, MES)"),
                         {fb::Value::text(ins), fb::Value::text(anexo), fb::Value::integer(ano),
                          fb::Value::integer(mes), fb::Value::text(text)});
}

} // namespace qarvel::data
