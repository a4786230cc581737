/*
 * Exercises the chart-of-accounts engine TPCASP on a fresh installation per test. Each test seeds
 * the register and ESTADOS_PCASP rows through PcaspDatabase, builds engines for a state and year,
 * and compares their answers with table-driven expectations. errorText turns an AppError thrown by
 * a call into its text, so bad input can be checked by message or by whether any text came back.
 * The last test checks that TDmCadastros ends the program when the chart database file is missing,
 * and builds the entity's engine once the file exists.
 */
#include "annexes/common/TDmCadastros.h"
#include "data/error/Errors.h"
#include "fixture/FixtureDatabase.h"
#include "tests/pcasp/PcaspDatabase.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using namespace qarvel;

namespace {

// Returns an empty string both when work succeeds and when it throws an AppError with empty text.
// Any other exception type leaves the test.
QString errorText(const std::function<void()>& work) {
    try {
        work();
    } catch (const data::AppError& e) {
        return e.text();
    }
    return QString();
}

} // namespace

TEST(TPCASP, TableStatesAndPcaspYears) {
    test::PcaspDatabase db;
    // One register row for RO 2023. The state rows set the revenue, expense and chart flags, then
    // the first PCASP year as text. AC, PI and PB get no row at all.
    db.client("2023", "RO");
    db.state("PE", "S", "N", "N", "2014");
    db.state("RO", "S", "S", "N", "2015");
    db.state("RR", "N", "N", "N", "2014");
    db.state("MA", "N", "N", "N", "2020");
    db.state("SC", "S", "S", "S", "2015");
    db.state("PA", "N", "N", "N", "2016");
    db.state("SE", "N", "N", "N", "9");
    db.state("TO", "N", "N", "N", "");

    const struct {
        const char* uf;
        const char* year;
        const char* revenue;
        const char* expense;
        const char* chart;
        bool standard;
    } states[] = {
        {"MA", "2019", "SP", "SP", "SP", true},  {"MA", "2020", "MA", "MA", "MA", false},
        {"PE", "2013", "SP", "PE", "SP", true},  {"PE", "2014", "SP", "PE", "PE", false},
        {"RO", "2023", "SP", "SP", "RO", false}, {"RR", "2013", "SP", "SP", "SP", true},
        {"RR", "2014", "RR", "RR", "RR", false}, {"SC", "2023", "SP", "SP", "SP", true},
        {"AC", "2023", "AC", "AC", "AC", false}, {"PI", "2013", "SP", "SP", "SP", true},
        {"PB", "2014", "PB", "PB", "PB", false},
    };
    // In every row of the table, standard is true exactly where the chart state comes out "SP".
    // For example, PE 2013 is standard even with expense state PE, because its chart is SP.
    for (const auto& c : states) {
        const auto engine = db.engine(c.uf, c.year);
        EXPECT_EQ(engine->revenueState(), c.revenue) << c.uf << ' ' << c.year;
        EXPECT_EQ(engine->expenseState(), c.expense) << c.uf << ' ' << c.year;
        EXPECT_EQ(engine->chartState(), c.chart) << c.uf << ' ' << c.year;
        EXPECT_EQ(engine->usesStandardChart(), c.standard) << c.uf << ' ' << c.year;
    }

    // The first PCASP year is compared as text; PA in 2014 follows the register's flag.
    const struct {
        const char* uf;
        const char* year;
        const char* pcasp;
        bool uses;
    } years[] = {
        {"RO", "2014", "S", false}, {"RO", "2015", "S", true},  {"RO", "2016", "N", true},
        {"PA", "2014", "S", true},  {"PA", "2014", "N", false}, {"PA", "2015", "S", false},
        {"SE", "2023", "S", false}, {"TO", "2014", "S", true},  {"AC", "2013", "S", true},
    };
    for (const auto& c : years) {
        // Updates every register row, then builds a new engine, so PCASPAtivo is expected to
        // mirror the flag being "S".
        db.dm().Conexao.execute(QStringLiteral("UPDATE CADCLI SET PCASP = '%1'").arg(c.pcasp));
        const auto engine = db.engine(c.uf, c.year);
        EXPECT_EQ(engine->PCASPAtivo(), QLatin1String(c.pcasp) == QLatin1String("S")) << c.uf;
        // SE's first year "9" sorts after "2023" as text, so 2023 counts as before it and
        // usesPcasp is false.
        EXPECT_EQ(engine->usesPcasp(), c.uses) << c.uf << ' ' << c.year << ' ' << c.pcasp;
    }

    // Computed once per engine: a later change to the state table is not seen.
    const auto ro2014 = db.engine("RO", "2014");
    EXPECT_FALSE(ro2014->usesPcasp());
    EXPECT_FALSE(ro2014->usesPcaspWithStateDetail());
    db.writePcasp([](fixture::RowWriter& rows) {
        rows.execute("UPDATE ESTADOS_PCASP SET EXERC_INICIAL = '2010' WHERE UF = 'RO'");
    });
    EXPECT_FALSE(ro2014->usesPcasp());
    EXPECT_TRUE(db.engine("RO", "2014")->usesPcasp());
    EXPECT_TRUE(db.engine("RO", "2014")->usesPcaspWithStateDetail());
    // SC's flags are all "S", so even with the state table in place it gets no state detail.
    EXPECT_FALSE(db.engine("SC", "2023")->usesPcaspWithStateDetail());
}

TEST(TPCASP, CreationReadsTheRegister) {
    test::PcaspDatabase db;
    // The CNPJ here is changed row by row in the loop below. The filter depends on both the CNPJ
    // and the year: this CNPJ with 2017 or 2023 gives its own expressions, and the rest share the
    // padded-substring form.
    db.client("2023", "MG", "21401757/0001-67");

    const struct {
        const char* cnpj;
        const char* year;
        const char* filter;
    } filters[] = {
        {"21401757/0001-67", "2017", " CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo "},
        {"21401757/0001-67", "2018",
         "SUBSTRING(LPAD(nullif(CONDIA_TCE.foncodigo, ''), 2, '0') from 2 for 1) || "
         "SUBSTRING(LPAD(nullif(CONDIA_TCE.vingrupo, ''), 3, '0') from 2 for 2)"},
        {"99.999.999/0001-99", "2017",
         "SUBSTRING(LPAD(nullif(CONDIA_TCE.foncodigo, ''), 2, '0') from 2 for 1) || "
         "SUBSTRING(LPAD(nullif(CONDIA_TCE.vingrupo, ''), 3, '0') from 2 for 2)"},
        {"99.999.999/0001-99", "2022",
         "SUBSTRING(LPAD(nullif(CONDIA_TCE.foncodigo, ''), 2, '0') from 2 for 1) || "
         "SUBSTRING(LPAD(nullif(CONDIA_TCE.vingrupo, ''), 3, '0') from 2 for 2)"},
        {"21401757/0001-67", "2023",
         " CONDIA_TCE.fonINDUSO||CONDIA_TCE.fonGRUPO||CONDIA_TCE.foncodigo "},
    };
    for (const auto& c : filters) {
        db.dm().Conexao.execute(QStringLiteral("UPDATE CADCLI SET CGC = '%1'").arg(c.cnpj));
        EXPECT_EQ(db.engine("MG", c.year)->FiltroFonte(), c.filter) << c.cnpj << ' ' << c.year;
    }
    // A state without its own source filter gets an empty string.
    EXPECT_TRUE(db.engine("SP", "2017")->FiltroFonte().isEmpty());

    // A second entity without a CNPJ is no second entity.
    db.client("2023", "MG", QString(), "N");
    db.dm().Conexao.execute("UPDATE CADCLI SET CGC = NULL WHERE PCASP = 'N'");
    EXPECT_NO_THROW(db.engine("MG", "2023"));
    db.dm().Conexao.execute("UPDATE CADCLI SET CGC = '1' WHERE PCASP = 'N'");
    EXPECT_EQ(
        errorText([&] { db.engine("MG", "2023"); }),
        QString::fromUtf8("Necessário informar o DB no construtor da classe “TPCASP” do Projeto!"));

    // Each of these year strings is neither four digits nor clean, and each must make construction
    // raise an AppError with text.
    for (const char* year : {"", "23", "2O23", "2023 ", "'2023"})
        EXPECT_FALSE(errorText([&] { db.engine("RO", year); }).isEmpty()) << year;
}

TEST(TPCASP, RulesByStateAndYear) {
    test::PcaspDatabase db;
    db.client("2023", "RO");
    db.state("GO", "S", "N", "N", "2015");
    db.state("SC", "S", "S", "S", "2015");
    db.state("RO", "S", "S", "N", "2015");

    // For each state and year: whether the new revenue rules apply, how many levels the revenue
    // code has, and its edit mask. Under the new rules the third and fourth groups have one digit
    // each.
    const struct {
        const char* uf;
        const char* year;
        bool newRules;
        int levels;
        const char* mask;
    } revenue[] = {
        {"RS", "2017", false, 10, "0000\\.00\\.00\\.00\\.00\\.00\\.00;1;_"},
        {"RS", "2018", true, 11, "0000\\.00\\.0\\.0\\.00\\.00\\.00\\.00;1;_"},
        {"TO", "2018", false, 11, "0000\\.00\\.00\\.00\\.00\\.00\\.00\\.00;1;_"},
        {"TO", "2019", true, 11, "0000\\.00\\.0\\.0\\.00\\.00\\.00\\.00;1;_"},
        {"AL", "2017", false, 11, "0000\\.00\\.00\\.00\\.00\\.00\\.00\\.00;1;_"},
        {"PR", "2017", false, 9, "0000\\.00\\.00\\.00\\.00\\.00;1;_"},
        {"AC", "2017", false, 8, "0000\\.00\\.00\\.00\\.00;1;_"},
        {"SP", "2017", false, 7, "0000\\.00\\.00\\.00;1;_"},
        {"BA", "2018", true, 10, "0000\\.00\\.0\\.0\\.00\\.00\\.00;1;_"},
        {"MS", "2020", true, 8, "0000\\.00\\.0\\.0\\.00;1;_"},
        {"MS", "2021", true, 10, "0000\\.00\\.0\\.0\\.00\\.00\\.00;1;_"},
        {"CE", "2018", true, 9, "0000\\.00\\.0\\.0\\.00\\.00;1;_"},
        {"GO", "2018", true, 8, "0000\\.00\\.0\\.0\\.00;1;_"},
        {"GO", "2019", true, 9, "0000\\.00\\.0\\.0\\.00\\.00;1;_"}, // revenue table of SP
        {"ES", "2019", true, 9, "0000\\.00\\.0\\.0\\.00\\.00;1;_"},
        {"MA", "2019", true, 9, "0000\\.00\\.0\\.0\\.00\\.00;1;_"},
        {"SC", "2019", true, 9, "0000\\.00\\.0\\.0\\.00\\.00;1;_"},
        {"RJ", "2019", true, 8, "0000\\.00\\.0\\.0\\.00;1;_"},
    };
    for (const auto& c : revenue) {
        const auto engine = db.engine(c.uf, c.year);
        EXPECT_EQ(engine->newRules(), c.newRules) << c.uf << ' ' << c.year;
        EXPECT_EQ(engine->revenueCodeLevels(), c.levels) << c.uf << ' ' << c.year;
        EXPECT_EQ(engine->revenueCodeMask(), c.mask) << c.uf << ' ' << c.year;
    }

    const std::pair<const char*, const char*> expenseMasks[] = {{"2018", "9.999;1;"},
                                                                {"2019", "9.999.9999;1;"},
                                                                {"2021", "9.999.9999;1;"},
                                                                {"2022", "9.999;1;"}};
    // The expense mask for RO widens to the dotted four-digit tail for 2019 and 2021, and is the
    // short form for 2018 and 2022.
    for (const auto& [year, mask] : expenseMasks)
        EXPECT_EQ(db.engine("RO", year)->expenseCodeMask(), mask) << year;

    const auto ro = db.engine("RO", "2022");
    // The state is passed explicitly, so one RO engine answers for TO as well.
    EXPECT_EQ(ro->defaultSubElementDigits("RO"), 6);
    EXPECT_EQ(ro->defaultSubElementDigits("TO"), 8);

    // Own resources: the column and codes of the entity's state, on the alias given.
    const std::pair<const char*, const char*> own[] = {
        {"BA", " ( CAST(D.FONCODIGO AS INTEGER) IN (0,01) ) "},
        {"MS", " ( CAST(D.FONCODIGO AS INTEGER) IN (0,1) ) "},
        {"PA", " ( CAST(D.FONGRUPO AS INTEGER) IN (1,3) ) "},
        {"RR", " ( CAST(D.FONGRUPO AS INTEGER) IN (1,901) ) "},
        {"SP", " ( CAST(D.FONGRUPO AS INTEGER) IN (1,4,91,94) ) "},
        {"RS", " ( CAST(D.FONCODIGO AS INTEGER) IN (0001,0020) ) "},
        {"MG", " ( CAST(D.VINGRUPO AS INTEGER) IN (000,001) ) "},
        {"RO", " ( CAST(D.FONCODIGO AS INTEGER) IN (00,01) ) "},
        {"PB", " ( CAST(D.FONCODIGO AS INTEGER) IN (00,001,111) ) "},
        {"RJ", " ( CAST(D.FONCODIGO AS INTEGER) IN (0,00,11) ) "},
        {"TO", " ( CAST(D.FONCODIGO AS INTEGER) IN (00) ) "},
        {"GO", " ((CAST(D.FONCODIGO AS INTEGER) IN (0,5,16,17,89)) OR  (CAST(D.FONCODIGO AS "
               "INTEGER) IN (90,91,92,93) AND D.VINGRUPO IN ('024','028','032'))) "},
        {"SC", ""},
        {"DF", ""},
    };
    // The alias is placed before each column. SC and DF get an empty condition.
    for (const auto& [uf, condition] : own)
        EXPECT_EQ(db.engine(uf, "2022")->ownResourcesCondition("D"), condition) << uf;
    // An empty alias, a dotted one and one carrying extra SQL text must each raise an AppError.
    for (const char* alias : {"", "D.X", "D) OR (1=1"})
        EXPECT_FALSE(errorText([&] { ro->ownResourcesCondition(alias); }).isEmpty()) << alias;

    // From 2022 some chart states follow their own chart; SC's chart is the standard one.
    const std::pair<std::pair<const char*, const char*>, bool> ownChart[] = {
        {{"RO", "2022"}, true},
        {{"RO", "2021"}, false},
        {{"SC", "2022"}, true},
        {{"AC", "2023"}, false},
        {{"RJ", "2022"}, false}};
    // RO and SC follow their own chart only from 2022. AC has no state row and RJ has no own
    // chart.
    for (const auto& [engine, expected] : ownChart)
        EXPECT_EQ(db.engine(engine.first, engine.second)->usesStateChartFrom2022(), expected)
            << engine.first << ' ' << engine.second;
}

TEST(TPCASP, ChartTableOperations) {
    test::PcaspDatabase db;
    db.client("2023", "RO");
    db.writePcasp([](fixture::RowWriter& rows) {
        auto grupo = [&rows](const char* uf, const char* ano, const char* evento, int grupo,
                             const char* conta, const char* side) {
            rows.insert("GRUPO", {{"UF", fixture::text(uf)},
                                  {"ANO", fixture::text(ano)},
                                  {"EVENTO", fixture::text(evento)},
                                  {"GRUPO", fixture::integer(grupo)},
                                  {"CONTA", fixture::text(conta)},
                                  {"D_C", fixture::text(side)}});
        };
        // These rows pair group 1 with group 2 and group 3 with group 5 in RO 2022 for event
        // 8.13-22. The 2023 RO rows, the SP row and the 8.13-21 row would pair 213110300
        // differently, so they check that the 2023 engine reads only the first set.
        grupo("RO", "2022", "8.13-22", 5, "218810100", "C");
        grupo("RO", "2022", "8.13-22", 1, "213110100", "C");
        grupo("RO", "2022", "8.13-22", 3, "213110300", "C");
        grupo("RO", "2022", "8.13-22", 2, "213110200", "D");
        grupo("RO", "2022", "8.13-22", 4, "631100000", "C");
        grupo("RO", "2023", "8.13-22", 1, "213110300", "C");
        grupo("RO", "2023", "8.13-22", 2, "299999999", "C");
        grupo("SP", "2022", "8.13-22", 4, "213110300", "C");
        grupo("RO", "2022", "8.13-21", 4, "213110300", "C");

        auto category = [&rows](const char* uf, const char* ano, const char* catec,
                                const char* tipo) {
            // CATEC is split on dots into up to five parts. Missing parts become null columns, so
            // "3.1.90" leaves ELEMENTO and DESDOBRO empty.
            const QStringList parts = QString::fromLatin1(catec).split('.');
            auto part = [&parts](int i) {
                return i < parts.size() ? fixture::text(parts[i]) : fb::Value();
            };
            rows.insert("TABCATEC", {{"UF", fixture::text(uf)},
                                     {"ANO", fixture::text(ano)},
                                     {"CATEC", fixture::text(catec)},
                                     {"CATEGORIA", part(0)},
                                     {"GRUPO", part(1)},
                                     {"MODALIDADE", part(2)},
                                     {"ELEMENTO", part(3)},
                                     {"DESDOBRO", part(4)},
                                     {"TIPO", fixture::text(tipo)},
                                     {"DESCRICAO", fixture::text(QStringLiteral("C ") + catec)}});
        };
        category("ZZ", "2023", "3.1.90.11", "A");
        category("ZZ", "2023", "3.1.90", "S");
        category("ZZ", "2023", "3.3.90.30", "S");
        category("ZZ", "2023", "3.1.90.11.01", "A");
        category("ZZ", "2022", "4.4.90.51", "A");
        category("RO", "2023", "4.4.90.52", "A");
    });

    const auto ro = db.engine("RO", "2023");
    const std::pair<const char*, const char*> counterparts[] = {
        {"213110100", "213110200"}, {"213110200", ""}, {"213110300", "218810100"},
        {"218810100", ""},          {"631100000", ""}, {"999", ""}};
    // Accounts in groups 2, 4 and 5, and unknown codes, have no counterpart.
    for (const auto& [conta, expected] : counterparts)
        EXPECT_EQ(ro->counterpartAccount(conta), expected) << conta;

    const struct {
        const char* catec;
        bool analyticOnly;
        bool exists;
    } categories[] = {
        {"3.1.90.11", true, true},   {"3.1.90", true, false},     {"3.1.90", false, true},
        {"31901101", true, true},    {"3.3.90.30", false, true},  {"3.3.90.30", true, false},
        {"4.4.90.51", false, false}, {"4.4.90.52", false, false}, {"3.1.90.11.99", false, false},
    };
    // Only the ZZ 2023 rows are found: the ZZ 2022 and RO 2023 rows are not. "3.1.90" is synthetic
    // ('S'), so it exists unless analyticOnly is set. An undotted code is found as well.
    for (const auto& c : categories)
        EXPECT_EQ(ro->expenseCategoryExists(c.catec, c.analyticOnly), c.exists)
            << c.catec << ' ' << c.analyticOnly;

    const fb::ResultSet standard = ro->expenseCategories();
    ASSERT_EQ(standard.rows.size(), 4u);
    EXPECT_EQ(standard.value(0, "CATEC").toString(), "3.1.90");
    EXPECT_EQ(standard.value(3, "DESCRICAO").toString(), "C 3.3.90.30");
}

TEST(TDmCadastros, HoldsTheEntitysEngineAndNeedsTheChartDatabase) {
    test::PcaspDatabase db;
    db.client("2021", "RO");
    const QString chart = db.installation().installation().pcaspDatabase();

    // Without the chart database file, the constructor shows one error message and throws
    // TerminateProgram.
    ASSERT_TRUE(QFile::remove(chart));
    EXPECT_THROW(annexes::TDmCadastros cadastros(db.dm()), data::TerminateProgram);
    EXPECT_EQ(db.ui().transcript(),
              QStringList{QString::fromUtf8(
                  "Erro na Base de Dados | Base de Dados com o plano de contas não encontrada "
                  "TCE_PCASP.FDB!!! O Sistema será finalizado. -> OK")});

    // After the file is recreated and RO's row is added, the entity's engine uses chart RO,
    // revenue SP, the 2021 expense mask, and the chart connection opened.
    fixture::createPcaspDatabase(chart, db.installation().account());
    db.state("RO", "S", "S", "N", "2015");
    const annexes::TDmCadastros cadastros(db.dm());
    ASSERT_TRUE(cadastros.PCASP_OBJ);
    EXPECT_EQ(cadastros.PCASP_OBJ->chartState(), "RO");
    EXPECT_EQ(cadastros.PCASP_OBJ->revenueState(), "SP");
    EXPECT_EQ(cadastros.PCASP_OBJ->expenseCodeMask(), "9.999.9999;1;");
    EXPECT_TRUE(db.dm().ConexaoPCASP.isOpen());
}
