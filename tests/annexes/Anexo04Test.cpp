/*
 * Tests the TC-04 module, which compares forecast with collected revenue, over a scenario of
 * revenue titles (RECTAB), allotments with forecasts, and receipts. The Annex fixture writes the
 * scenario and opens the connection. Annex::module builds a module for a month, its last day, an
 * entity and a link group, and the screen presenter keeps the printed pages. Tests check the main
 * dataset as "level code|forecast|month|cumulative|above|below" rows, the five totals on the last
 * page, the title item and the SQL statements. They also query the level procedures RECEITA_NIVEL
 * and RECEITA_NIVEL_DEDUCOES directly.
 */
#include "annexes/in13/TDmAnexo04.h"
#include "data/ScriptedInteraction.h"
#include "data/firebird/FirebirdError.h"
#include "dataset/Dataset.h"
#include "report/core/LayoutCheck.h"
#include "tests/support/DataModules.h"

#include <gtest/gtest.h>

using namespace qarvel;

namespace {

// A code without a title row has its level dropped by the level procedures, as
// RevenueLevelProceduresCutTheCode shows.
void title(fixture::Scenario& s, const QString& code, const QString& name) {
    s.rows().insert("RECTAB", {{"CODRE", fixture::text(code)}, {"NOMRE", fixture::text(name)}});
}

void allotment(fixture::Scenario& s, int ficha, const QString& code, int empresa, const char* group,
               const char* forecast) {
    // empresa is the entity the ENTIDADE selection keys on, and vingrupo is the link group matched
    // by prefix through RECDIS.
    fixture::Scenario::RevenueAllotment r;
    r.ficha = ficha;
    r.codre = code;
    r.empresa = empresa;
    r.vingrupo = group;
    s.revenueAllotment(r);
    // The forecast reaches the database only through this update of the RECDIS row with the same
    // ficha. A deduction gets a negative forecast, for example ficha 4 at −400,00.
    s.rows().execute("UPDATE RECDIS SET TOTOR = ? WHERE FICHA = ?",
                     {fixture::money(forecast), fixture::integer(ficha)});
}

// Taxes and a transfer of the city hall, the chamber's capital revenue and the fund's
// deduction on the transfer; collected on 1 and 2 January, in January and in February 2023.
void writeScenario(fixture::Scenario& s) {
    // January in numbers: IPTU (ficha 1) has a forecast of 1000,00 with 100,00 collected on the
    // 1st and 200,00 on the 2nd. FPM (ficha 2) has 2000,00 with 1500,00 collected, and its
    // deduction (ficha 4) −400,00 with −300,00. The chamber's works grant (ficha 3, entity 2)
    // collects 700,00 only in February, as do 50,00 more of IPTU; that makes six receipts in all.
    s.client(2023, "Porto Velho", "RO", "PREFEITURA");
    s.entity(1, "PREFEITURA", 1);
    s.entity(2, "CAMARA", 2);
    for (const auto& [code, name] :
         {std::pair{"1000.00.0.0.00", "RECEITAS CORRENTES"},
          std::pair{"1100.00.0.0.00", "IMPOSTOS, TAXAS E CONTRIBUIÇÕES"},
          std::pair{"1118.01.1.1.01", "IPTU"}, std::pair{"1700.00.0.0.00", "TRANSFERÊNCIAS"},
          std::pair{"1718.01.2.1.01", "FPM"}, std::pair{"2000.00.0.0.00", "RECEITAS DE CAPITAL"},
          std::pair{"2418.01.1.1.01", "CONVÊNIO DE OBRAS"},
          std::pair{"91000.00.0.0.00", "(-) DEDUÇÕES"},
          std::pair{"91718.01.2.1.01", "(-) DEDUÇÃO DO FPM"}})
        title(s, code, QString::fromUtf8(name));
    allotment(s, 1, "1118.01.1.1.01", 1, "001", "1000.00");
    allotment(s, 2, "1718.01.2.1.01", 1, "002", "2000.00");
    allotment(s, 3, "2418.01.1.1.01", 2, "005", "500.00");
    allotment(s, 4, "91718.01.2.1.01", 1, "002", "-400.00");
    s.receipt(1, "100.00", QDate(2023, 1, 1));
    s.receipt(1, "200.00", QDate(2023, 1, 2));
    s.receipt(2, "1500.00", QDate(2023, 1, 20));
    s.receipt(4, "-300.00", QDate(2023, 1, 20));
    s.receipt(3, "700.00", QDate(2023, 2, 10));
    s.receipt(1, "50.00", QDate(2023, 2, 15));
}

// Pads "RECEITA n DE " with "CONTRIBUIÇÕES " and cuts to 60 characters, so every title is exactly
// 60 characters long and n keeps them apart.
QString longTitle(int n) {
    QString name = QStringLiteral("RECEITA %1 DE ").arg(n);
    while (name.size() < 60)
        name += QStringLiteral("CONTRIBUIÇÕES ");
    return name.left(60);
}

// Forecasts and collections of 9.999.999.999,99 either way, the longest titles and codes of
// the ninth level, over two pages.
void writeLimits(fixture::Scenario& s) {
    s.client(2023, "Porto Velho", "RO", "PREFEITURA");
    s.entity(1, "PREFEITURA", 1);
    title(s, "1000.00.0.0.00", longTitle(0));
    title(s, "91000.00.0.0.00", longTitle(9));
    allotment(s, 1, "1118.01.1.1.01", 1, "001", "9999999999.99");
    title(s, "1118.01.1.1.01", longTitle(1));
    s.receipt(1, "4999999999.99", QDate(2023, 1, 10));
    allotment(s, 2, "91118.01.1.1.01", 1, "001", "-9999999999.99");
    title(s, "91118.01.1.1.01", longTitle(2));
    s.receipt(2, "-9999999999.99", QDate(2023, 1, 10));
    // Seventy allotments of 0,01 under codes 1321.00.1.1.01.10 to .79, each with its own title,
    // push the report onto a second page and use the longest, ninth-level codes.
    for (int n = 10; n < 80; ++n) {
        const QString code = QStringLiteral("1321.00.1.1.01.%1").arg(n);
        allotment(s, n, code, 1, "001", "0.01");
        title(s, code, longTitle(n));
    }
}

struct Annex : test::DataModules {
    // The scenario is written before the connection opens; the year, city and client name the
    // headings use are set afterwards.
    explicit Annex(const std::function<void(fixture::Scenario&)>& scenario = writeScenario) {
        test.write(scenario);
        dm.Conexao.open();
        dmTce.Mexer = "2023";
        dmTce.CidadeCli = "Porto Velho";
        dmTce.NomeCli = "PREFEITURA MUNICIPAL DE PORTO VELHO";
    }

    std::unique_ptr<annexes::TDmAnexo04> module(int month, const QString& entity = {},
                                                const QString& group = {}) {
        auto m = std::make_unique<annexes::TDmAnexo04>(context);
        m->Tag = month;
        m->MES = QString::number(month).rightJustified(2, '0');
        // DTFIM holds the last day of the month in 2023, for example 31 March for month 3, the
        // date the place line prints.
        m->DTFIM = annexes::AnnexModule::lastDayOfMonth(month, 2023);
        m->ENTIDADE = entity;
        m->VINGRUPO = group;
        m->relatorio().setScreenPresenter(
            [this](report::Report&, const report::PageSet& printed) { pages = printed; });
        return m;
    }

    // "level code|forecast|in the month|up to the month|above|below" of each row.
    static QStringList rows(const dataset::Dataset& data) {
        // Walking the dataset moves its cursor, hence the const_cast; the walk ends at eof.
        // Amounts are given as cents strings with a dot, such as "1700.00".
        auto& r = const_cast<dataset::Dataset&>(data);
        QStringList list;
        for (r.first(); !r.eof(); r.next()) {
            QStringList parts{r.fieldByName("NIVEL").asString() + ' ' +
                              r.fieldByName("codre").asString()};
            for (const char* f : {"PREVISTOATU", "NOMES", "ATEMES", "PARAMAIS", "PARAMENOS"})
                parts << r.fieldByName(f).asMoney().toCentsString();
            list << parts.join('|');
        }
        return list;
    }

    // The five totals as printed: forecast, in the month, up to the month, above, below.
    QStringList totals() const {
        QStringList texts;
        for (const char* item :
             {"ppPrevistoAtu", "ppNoMes", "ppAteMes", "ppParaMais", "ppParaMenos"}) {
            // Totals are read from the last page only. An item missing there yields "absent", so a
            // failed comparison shows which column lacked a value.
            const auto found = pages.byItem(pages.pageCount() - 1, item);
            texts << (found.empty() ? QString("absent") : found[0]->text);
        }
        return texts;
    }

    format::Formatter formatter;
    annexes::ModuleContext context{dm, dmTce, ui, formatter, {}};
    report::PageSet pages;
};

} // namespace

// January's month column runs from the 2nd; the cumulative one takes the 1st too.
TEST(Anexo04, EveryLevelToTheCent) {
    Annex annex;
    // Level 1000 in January: forecast 1000,00 + 2000,00 = 3000,00. The month is 200,00 + 1500,00 =
    // 1700,00, without the 1 January 100,00, and the cumulative is 1800,00, leaving 3000,00 −
    // 1800,00 = 1200,00 below. The deduction collected −300,00 against −400,00, which puts it
    // 100,00 above. For entity 2 in February only the 2000 branch is left: 700,00 against 500,00,
    // so 200,00 above.
    const struct {
        int month;
        const char* entity;
        QStringList expected;
    } cases[] = {
        {1,
         "",
         {"1 1000.00.0.0.00|3000.00|1700.00|1800.00|0.00|1200.00",
          "2 1100.00.0.0.00|1000.00|200.00|300.00|0.00|700.00",
          "8 1118.01.1.1.01|1000.00|200.00|300.00|0.00|700.00",
          "2 1700.00.0.0.00|2000.00|1500.00|1500.00|0.00|500.00",
          "8 1718.01.2.1.01|2000.00|1500.00|1500.00|0.00|500.00",
          "1 2000.00.0.0.00|500.00|0.00|0.00|0.00|500.00",
          "8 2418.01.1.1.01|500.00|0.00|0.00|0.00|500.00",
          "1 91000.00.0.0.00|-400.00|-300.00|-300.00|100.00|0.00",
          "8 91718.01.2.1.01|-400.00|-300.00|-300.00|100.00|0.00"}},
        {2,
         "2",
         {"1 2000.00.0.0.00|500.00|700.00|700.00|200.00|0.00",
          "8 2418.01.1.1.01|500.00|700.00|700.00|200.00|0.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.month);
        auto module = annex.module(c.month, c.entity);
        module->Imprimir();
        EXPECT_EQ(Annex::rows(*module->mainDataset()), c.expected);
    }
}

// The totals count the top-level categories and the top-level deduction, read from the whole
// code: a code cut to thirteen characters would leave every category out.
TEST(Anexo04, TotalsCountTheTopLevelsOfTheWholeCode) {
    const struct {
        const char* code;
        bool counts;
    } codes[] = {
        {"1000.00.0.0.00", true},     {"2000.00.0.0.00", true},
        {"7000.00.0.0.00", true},     {"91000.00.0.0.00", true},
        {"1100.00.0.0.00", false},    {"1000.00.0.0.01", false},
        {"91700.00.0.0.00", false},   {"1000.00.0.0.0", false},
        {"1321.00.1.1.01.02", false}, {"", false},
    };
    // Per these cases, only the whole four-digit top codes and 91000.00.0.0.00 count. Lower
    // levels, a nonzero last segment, the code cut to thirteen characters, a ninth-level code and
    // the empty string do not.
    for (const auto& c : codes)
        EXPECT_EQ(annexes::TDmAnexo04::countsInTotals(c.code), c.counts) << c.code;

    // January totals: forecast 3000,00 + 500,00 − 400,00 = 3100,00; month 1700,00 − 300,00 =
    // 1400,00; cumulative 1800,00 − 300,00 = 1500,00. Above and below follow from these totals
    // rather than from the rows: 3100,00 − 1500,00 = 1600,00 below and 0,00 above, even though the
    // deduction row alone is 100,00 above. In February the month is 50,00 + 700,00 = 750,00, the
    // cumulative 2250,00, leaving 850,00 below.
    const struct {
        int month;
        const char* entity;
        QStringList totals;
    } cases[] = {
        {1, "", {"3.100,00", "1.400,00", "1.500,00", "0,00", "1.600,00"}},
        {2, "", {"3.100,00", "750,00", "2.250,00", "0,00", "850,00"}},
        // Collection above the forecast at the top: the excess goes to "PARA (+)".
        {2, "2", {"500,00", "700,00", "700,00", "200,00", "0,00"}},
    };
    Annex annex;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.month);
        auto module = annex.module(c.month, c.entity);
        module->Imprimir();
        EXPECT_EQ(annex.totals(), c.totals);
        // The code prints whole.
        EXPECT_TRUE(
            annex.pages.texts(0).contains(c.entity[0] ? "2000.00.0.0.00" : "1000.00.0.0.00"));
    }
    // A second printing of the same module counts again from zero.
    auto module = annex.module(1);
    module->Imprimir();
    // Printing twice on one module must still give January's totals, not doubled sums.
    module->Imprimir();
    EXPECT_EQ(annex.totals(), cases[0].totals);
}

TEST(Anexo04, TitleIsTheCityUnlessAnEntityOrALinkGroupIsChosen) {
    Annex annex;
    const struct {
        const char* entity;
        const char* entityName;
        const char* group;
        const char* title;
    } cases[] = {
        {"", "", "", "Porto Velho"},
        {"1", "PREFEITURA MUNICIPAL", "", "PREFEITURA MUNICIPAL"},
        {"", "", "002", "GRUPO EDUCAÇÃO"},
    };
    for (const auto& c : cases) {
        auto module = annex.module(3, c.entity, c.group);
        module->ENTIDADE_NOME = QString::fromUtf8(c.entityName);
        // LGRUPO is set in every case but must print only when a link group is chosen. An entity
        // name prints when an entity is chosen, and the city prints when neither is.
        module->LGRUPO = QString::fromUtf8("GRUPO EDUCAÇÃO");
        module->Imprimir();
        const auto name = annex.pages.byItem(0, "Nome");
        ASSERT_EQ(name.size(), 1u);
        EXPECT_EQ(name[0]->text, QString::fromUtf8(c.title));
    }
    // Page 0 here is the last case's first page.
    const QStringList texts = annex.pages.texts(0);
    for (const char* text : {"ANEXO TC-04", "COMPARATIVO DA RECEITA ORÇADA COM A ARRECADADA",
                             "03/2023", "PARA (+)", "PARA (-)", "PORTO VELHO, 31 de março de 2023"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
}

// The entity and the link select allotments through the revenue register; quotes typed stay
// inside their literals.
TEST(Anexo04, SelectionFiltersAndTypedTextStaysInItsLiteral) {
    Annex annex;
    auto education = annex.module(1, QString(), "002");
    education->Imprimir();
    // Link 002 keeps only FPM and its deduction. Level 1000 then holds FPM alone: 2000,00 forecast
    // and 1500,00 collected in January.
    EXPECT_EQ(Annex::rows(*education->mainDataset()).size(), 5); // 1000, 1700, 1718, 91000, 91718
    EXPECT_EQ(Annex::rows(*education->mainDataset()).value(0),
              "1 1000.00.0.0.00|2000.00|1500.00|1500.00|0.00|500.00");
    for (const auto& [name, sql] : education->statements())
        EXPECT_EQ(sql.count(" INNER JOIN RECDIS ON RECDIS.FICHA=A.FICHA  WHERE RECDIS.VINGRUPO "
                            "LIKE '002%'"),
                  18);

    auto hostileLink = annex.module(1, QString(), "0' OR '1'='1");
    // The code selection holds a statement separator and a DELETE. After printing, RECEIT must
    // still count its six receipts.
    hostileLink->VINCODIGO = "1'; DELETE FROM RECEIT; --";
    hostileLink->Imprimir();
    EXPECT_EQ(hostileLink->mainDataset()->recordCount(), 0);
    auto hostileEntity = annex.module(1, "1' OR '1'='1");
    // The database rejects the statement built with this entity text.
    EXPECT_THROW(hostileEntity->Imprimir(), fb::FirebirdError);
    EXPECT_EQ(annex.dm.Conexao.select("SELECT COUNT(*) AS N FROM RECEIT").value(0, "N").toInteger(),
              6);
}

// The revenue-level procedures: nine levels cut from the dotted code, a level that repeats
// the one above (a zero segment) or lacks a title dropped, the ninth level for longer codes,
// and the deductions apart under '9'.
TEST(Anexo04, RevenueLevelProceduresCutTheCode) {
    Annex annex([](fixture::Scenario& s) {
        writeScenario(s);
        allotment(s, 5, "1761.01.0.1.01", 1, "001", "10.00");
        allotment(s, 6, "1321.00.1.1.01.02", 1, "001", "20.00");
        for (const char* code :
             {"1761.01.0.0.00", "1761.01.0.1.00", "1321.00.1.1.01", "1321.00.1.1.01.02"})
            title(s, code, QString::fromLatin1(code));
    });
    // Runs a level procedure over a dd.mm.yyyy date range for one ficha. It returns the codes
    // N1..N9 whose title NOMEk is not null, in level order.
    const auto levels = [&annex](const char* procedure, int ficha) {
        const auto result = annex.dm.Conexao.select(
            QStringLiteral("SELECT * FROM %1('01.01.2023', '31.01.2023') WHERE FICHA = %2")
                .arg(procedure)
                .arg(ficha));
        QStringList named;
        for (int k = 1; k <= 9; ++k) {
            if (!result.value(0, QStringLiteral("NOME%1").arg(k)).isNull())
                named << result.value(0, QStringLiteral("N%1").arg(k)).toString();
        }
        return named;
    };
    // 1761.01.0.1.01 itself got no title, so its own level is dropped and the list ends at
    // 1761.01.0.1.00.
    EXPECT_EQ(levels("RECEITA_NIVEL", 5), QStringList({"1000.00.0.0.00", "1700.00.0.0.00",
                                                       "1761.01.0.0.00", "1761.01.0.1.00"}));
    // Ficha 6's six-segment code reaches the ninth level whole.
    EXPECT_EQ(levels("RECEITA_NIVEL", 6),
              QStringList({"1000.00.0.0.00", "1321.00.1.1.01", "1321.00.1.1.01.02"}));
    EXPECT_EQ(levels("RECEITA_NIVEL", 4), QStringList({"91000.00.0.0.00", "91718.01.2.1.01"}));
    EXPECT_EQ(levels("RECEITA_NIVEL_DEDUCOES", 4),
              QStringList({"91000.00.0.0.00", "91718.01.2.1.01"}));
    // Ficha 1 (IPTU) is no deduction, so the deductions procedure names no level for it.
    EXPECT_TRUE(levels("RECEITA_NIVEL_DEDUCOES", 1).isEmpty());
    // The range starts on 2 January, so MES counts only the 200,00 of the 2nd, while ATUAL still
    // adds the 100,00 of the 1st for 300,00.
    const auto amounts = annex.dm.Conexao.select(
        "SELECT ORCADA_ATUAL, MES, ATUAL FROM RECEITA_NIVEL('02.01.2023', '31.01.2023') "
        "WHERE FICHA = 1");
    EXPECT_EQ(amounts.value(0, "ORCADA_ATUAL").toMoney().toCentsString(), "1000.00");
    EXPECT_EQ(amounts.value(0, "MES").toMoney().toCentsString(), "200.00");
    EXPECT_EQ(amounts.value(0, "ATUAL").toMoney().toCentsString(), "300.00");
}

TEST(Anexo04, LimitValuesAndLongTitlesFitOnEveryPage) {
    Annex annex(writeLimits);
    auto module = annex.module(1);
    // A 60-character entity name of a wide accented letter, to press the heading's width.
    module->ENTIDADE_NOME = QString(60, QChar(u'É'));
    module->Imprimir();
    const report::PageSet& pages = annex.pages;
    ASSERT_GE(pages.pageCount(), 2);
    for (const report::TextFitProblem& problem : report::textFitProblems(pages))
        ADD_FAILURE() << problem.describe().toStdString();
    for (const report::TextOverlap& overlap : report::overlappingTexts(pages))
        ADD_FAILURE() << overlap.describe().toStdString();
    QStringList shown;
    for (int page = 0; page < pages.pageCount(); ++page) {
        for (const report::Primitive& p : pages.pages[std::size_t(page)].primitives) {
            if (p.kind != report::PrimitiveKind::Text)
                continue;
            shown << p.text;
            // Every pp item except the memos and the system items must keep its designed fit.
            if (p.item.startsWith("pp") && !p.item.startsWith("ppDBMemo") &&
                !p.item.startsWith("ppSystem")) {
                EXPECT_EQ(p.fit, report::TextFit::AsDesigned) << p.item.toStdString();
            }
        }
        // The column title "PARA (+)" must repeat on every page.
        EXPECT_FALSE(pages.byItem(page, "titParaMais").empty()) << "titles on page " << page + 1;
    }
    // The largest amounts in both signs and the last ninth-level code must each print whole.
    for (const char* value : {"9.999.999.999,99", "-9.999.999.999,99", "4.999.999.999,99",
                              "-5.000.000.000,00", "5.000.000.000,00", "1321.00.1.1.01.79"})
        EXPECT_TRUE(shown.contains(value)) << value;
}
