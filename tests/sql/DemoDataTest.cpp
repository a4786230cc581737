// The small demo year gives every installed IN 013/2004 procedure something to compute on
// each of its paths, so the demo and the benchmark exercise them all.
#include "fixture/DemoGenerator.h"
#include "tests/sql/ProcedureDatabase.h"

#include <gtest/gtest.h>

using namespace qarvel;

namespace {

int count(test::ProcedureDatabase& db, const QString& sql) {
    return int(db.select("SELECT COUNT(*) AS N FROM " + sql).value(0, "N").toInteger().value_or(0));
}

} // namespace

TEST(DemoData, ReachesEveryPathOfTheYearEndProcedures) {
    test::ProcedureDatabase db(2020, test::ProcedureDatabase::Contents::Empty);
    fixture::DemoGenerator(2020, fixture::DemoScale::small()).populate(db.attachment());

    // Advances: listed, per diem among them, some reimbursed, some records to correct.
    EXPECT_GT(count(db, "DESPESAD D WHERE ROUND(COALESCE(D.TOTALPRESTACAO, 0), 2) <> (SELECT "
                        "COALESCE(SUM(X.TOTAL), 0) FROM DESPESADDOC X WHERE X.PKEMP = D.PKEMP)"),
              0);
    EXPECT_GT(count(db, "SPX_RO_IN13_TC08('', '', '2020-12-31')"), 0);
    EXPECT_GT(count(db, "SPX_RO_IN13_TC08('', '', '2020-12-31') WHERE OUT_DTRESSARCIMENTO "
                        "IS NOT NULL"),
              0);
    EXPECT_GT(count(db, "DESPES E INNER JOIN DESPESAD A ON A.PKEMP = E.PKEMP "
                        "WHERE A.DTPRESTACAO IS NOT NULL"),
              0);

    // Payables of the last year of a term: split over accounts, partly unbacked, and backed
    // whole; restos a pagar among them.
    const QString allocated = "SPX_RO_IN13_TC10('A', '', '') WHERE ";
    EXPECT_GT(count(db, allocated + "OUT_EMPENHO LIKE '%*' AND OUT_CONTA IS NOT NULL"), 0);
    EXPECT_GT(count(db, allocated + "OUT_EMPENHO LIKE '%*' AND OUT_CONTA IS NULL"), 0);
    EXPECT_GT(count(db, allocated + "OUT_EMPENHO NOT LIKE '%*' AND OUT_CONTA IS NOT NULL"), 0);
    EXPECT_GT(count(db, allocated + "OUT_EMPENHO LIKE '%/2019-%'"), 0);
    EXPECT_GT(count(db, "SPX_RO_IN13_TC10('B', '', '')"), 0);

    // Decrees of every type, exceptions, tied sources, special credits moved to supplements.
    for (const char* type : {"S", "R", "T", "F"})
        EXPECT_GT(count(db, QStringLiteral("SPX_RO_IN13_TC18(NULL, '', '', 'SIM', 'SIM') "
                                           "WHERE OUT_TIPO = '%1'")
                                .arg(type)),
                  0)
            << type;
    const QString all = "SPX_RO_IN13_TC18(NULL, '', '', 'SIM', 'SIM') WHERE ";
    for (const char* column :
         {"OUT_SUPLEMENTAR_EXCECAO", "OUT_ORIGEM_VINCULADO", "OUT_ORIGEM_SUPERAVIT",
          "OUT_ORIGEM_EXCESSO", "OUT_ORIGEM_OPERACAO", "OUT_ORIGEM_ANULACAO",
          "OUT_DESTINO_ESPECIAL", "OUT_DESTINO_EXTRAORDINARIO"})
        EXPECT_GT(count(db, all + column + " <> 0"), 0) << column;
    EXPECT_LT(count(db, all + "OUT_DESTINO_ESPECIAL <> 0"),
              count(db, "SPX_RO_IN13_TC18(NULL, '', '', 'NAO', 'SIM') WHERE "
                        "OUT_DESTINO_ESPECIAL <> 0"));
    EXPECT_LT(count(db, "SPX_RO_IN13_TC18(NULL, '', '', 'SIM', 'NAO')"),
              count(db, "SPX_RO_IN13_TC18(NULL, '', '', 'SIM', 'SIM')"));
    EXPECT_GT(count(db, "SPX_RO_IN13_TC18A(1, '', '', 'SIM', 'SIM') WHERE "
                        "OUT_ORIGEM_ANUL_OUTRA_UG <> 0 OR OUT_DESTINO_SUPL_OUTRA_UG <> 0"),
              0);
    EXPECT_EQ(count(db, "DESDIS WHERE EXTRA = 'N' AND CREDITO IS NULL"), 0);

    // Court chart and agreements.
    EXPECT_GT(count(db, "SPX_RO_IN13_TC22('', '')"), 0);
    for (const char* column :
         {"OUT_SALDO_ANTERIOR", "OUT_INSCRICAO_RESULTANTE", "OUT_INSCRICAO_INDEPENDENTE",
          "OUT_BAIXA_RESULTANTE", "OUT_BAIXA_INDEPENDENTE"})
        EXPECT_GT(count(db, QStringLiteral("SPX_RO_IN13_TC23('', '') WHERE %1 <> 0").arg(column)),
                  0)
            << column;
    const QString agreements = "SPX_RO_IN13_TC38_2018('', '') WHERE ";
    EXPECT_GT(count(db, agreements + "OUT_FUNCIONAL CONTAINING 'Nao Existe'"), 0);
    EXPECT_GT(count(db, agreements + "OUT_FUNCIONAL CONTAINING ','"), 0);
    EXPECT_GT(count(db, agreements + "OUT_VLARRECADADO <> 0"), 0);
    EXPECT_GT(count(db, "SPX_RO_IN13_TC38('', '') WHERE OUT_VLARRECADADO <> 0"), 0);
}
