/*
 * Tests the TC-01 trial balance annex module against a scripted database. It covers amounts per
 * account before, in and up to a month, consolidated or per entity, and the totals and blank
 * printing of zeros. It also covers the warning when nothing is posted, how typed values are
 * quoted into the SQL, and the layout at limit values. Scenario writers fill CONPLA_TCE accounts
 * and paired postings. The Annex fixture writes a scenario, opens the connection, sets the year
 * and client, and builds a module per month and entity whose screen presenter captures the printed
 * pages. Tests call Imprimir, then read the main dataset, the statements, the pages by item or the
 * scripted interaction's events.
 */
#include "annexes/in13/TdmAnexo01_2013.h"
#include "data/RunContext.h"
#include "data/ScriptedInteraction.h"
#include "data/firebird/FirebirdError.h"
#include "dataset/Dataset.h"
#include "report/core/LayoutCheck.h"
#include "tests/support/DataModules.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace qarvel;

namespace {

void courtAccount(fixture::Scenario& s, const QString& balco, const QString& title,
                  const char* system, const char* side) {
    // An analytic account (TIPO "A") in the given system group ("F" or "P") with its normal side,
    // "D" or "C".
    s.rows().insert("CONPLA_TCE", {{"BALCO", fixture::text(balco)},
                                   {"TITCO", fixture::text(title)},
                                   {"GRUPO", fixture::text(system)},
                                   {"TIPO", fixture::text("A")},
                                   {"D_C", fixture::text(side)}});
}

// One posting and its counterpart, on the same day and entity.
void post(fixture::Scenario& s, int ug, QDate date, const char* debit, const char* credit,
          const char* value) {
    // Two rows from one struct: first the debit on `debit`. Then `balco` is switched and the debit
    // is zeroed, making the credit on `credit`. Each call adds two rows, so the eight posts below
    // give the 16 CONDIA_TCE rows counted later.
    fixture::Scenario::CourtPosting p;
    p.ug = ug;
    p.date = date;
    p.balco = debit;
    p.debit = value;
    s.courtPosting(p);
    p.balco = credit;
    p.debit = "0";
    p.credit = value;
    s.courtPosting(p);
}

// Two entities' postings from January to April of 2023 on a bank, a payable, an expense and a
// revenue account.
void writeScenario(fixture::Scenario& s) {
    s.client(2023, "Porto Velho", "RO", "PREFEITURA");
    // Entity 3 gets no postings, so it serves the case where there is nothing to print.
    s.entity(1, "PREFEITURA", 1);
    s.entity(2, "CAMARA", 2);
    s.entity(3, "FUNDO", 3);
    courtAccount(s, "111110600", "BANCOS CONTA MOVIMENTO", "F", "D");
    courtAccount(s, "213110100", "FORNECEDORES", "F", "C");
    courtAccount(s, "331100000", "MATERIAL DE CONSUMO", "P", "D");
    courtAccount(s, "411100000", "IMPOSTOS", "P", "C");
    // In January the bank takes 1000.00 from entity 1 and 500.00 from entity 2, so the
    // consolidated January debit is 1500.00.
    post(s, 1, QDate(2023, 1, 10), "111110600", "411100000", "1000.00");
    post(s, 2, QDate(2023, 1, 1), "111110600", "411100000", "500.00");
    post(s, 1, QDate(2023, 2, 5), "331100000", "213110100", "300.00");
    post(s, 1, QDate(2023, 2, 20), "213110100", "111110600", "200.00");
    post(s, 1, QDate(2023, 3, 3), "111110600", "411100000", "150.50");
    post(s, 1, QDate(2023, 3, 15), "213110100", "111110600", "100.00");
    post(s, 2, QDate(2023, 3, 31), "331100000", "111110600", "80.25");
    // April lies after every month tested, so this posting must never appear in any amount.
    post(s, 2, QDate(2023, 4, 2), "111110600", "411100000", "999.00");
}

QString longTitle(int n) {
    QString title = QStringLiteral("CONTA %1 DE VARIAÇÕES PATRIMONIAIS ").arg(n);
    // Repeats the filler until the title reaches 90 characters, then cuts it to exactly 90.
    while (title.size() < 90)
        title += QStringLiteral("DIMINUTIVAS ");
    return title.left(90);
}

// Values at the size a box must hold, negative ones included, and accounts with the longest
// codes and titles over several pages.
void writeLimits(fixture::Scenario& s) {
    s.client(2023, "Porto Velho", "RO", "PREFEITURA");
    s.entity(1, "PREFEITURA", 1);
    // 19 characters of prefix plus two digits give codes of 21 characters.
    const QString code = QStringLiteral("1.1.1.1.1.06.01.99.");
    courtAccount(s, code + "01", longTitle(1), "F", "D");
    courtAccount(s, code + "02", longTitle(2), "F", "C");
    courtAccount(s, code + "03", longTitle(3), "P", "D");
    // February's 4,999,999,999.99 plus March's 5,000,000,000.00 bring the closing debit of account
    // 01 to 9,999,999,999.99.
    post(s, 1, QDate(2023, 2, 1), qPrintable(code + "01"), qPrintable(code + "02"),
         "4999999999.99");
    post(s, 1, QDate(2023, 3, 1), qPrintable(code + "01"), qPrintable(code + "02"),
         "5000000000.00");
    // Debited and credited on the same account, so a negative amount reaches both sides.
    post(s, 1, QDate(2023, 3, 2), qPrintable(code + "03"), qPrintable(code + "03"),
         "-9999999999.99");
    // Ninety more accounts of 0.01 each push the listing over several pages.
    for (int n = 10; n < 100; ++n) {
        const QString balco = code + QString::number(n);
        courtAccount(s, balco, longTitle(n), "P", "D");
        post(s, 1, QDate(2023, 3, 5), qPrintable(balco), qPrintable(balco), "0.01");
    }
}

struct Annex : test::DataModules {
    explicit Annex(const std::function<void(fixture::Scenario&)>& scenario = writeScenario) {
        test.write(scenario);
        dm.Conexao.open();
        dmTce.Mexer = "2023";
        dmTce.CidadeCli = "Porto Velho";
        dmTce.NomeCli = "PREFEITURA MUNICIPAL DE PORTO VELHO";
    }

    // For month 3, MES becomes "03" and NOMEMES takes index 2 of the month names. DTFIM is the
    // last day of that month in 2023. The presenter overwrites `pages`, so they always hold the
    // last module printed.
    std::unique_ptr<annexes::TdmAnexo01_2013> module(int month, const QString& entity = {}) {
        auto m = std::make_unique<annexes::TdmAnexo01_2013>(context);
        m->Tag = month;
        m->MES = QString::number(month).rightJustified(2, '0');
        m->NOMEMES = data::RunContext::monthNames().value(month - 1);
        m->DTFIM = annexes::AnnexModule::lastDayOfMonth(month, 2023);
        m->ENTIDADE = entity;
        m->relatorio().setScreenPresenter(
            [this](report::Report&, const report::PageSet& printed) { pages = printed; });
        return m;
    }

    // An account's six amounts, "UG|SI_DB|SI_CR|MV_DB|MV_CR|SF_DB|SF_CR".
    static QString line(const dataset::Dataset& rows, const QString& balco) {
        // locate moves the dataset's cursor, hence the cast. An account without a row reads
        // "absent".
        auto& r = const_cast<dataset::Dataset&>(rows);
        if (!r.locate("BALCO", {balco}))
            return "absent";
        QStringList parts{r.fieldByName("UG").asString()};
        for (const char* f : {"SI_DB", "SI_CR", "MV_DB", "MV_CR", "SF_DB", "SF_CR"})
            parts << r.fieldByName(f).asMoney().toCentsString();
        return parts.join('|');
    }

    QStringList printed(const char* item) const {
        QStringList texts;
        // Texts are collected page by page, in print order.
        for (int page = 0; page < pages.pageCount(); ++page)
            for (const report::Primitive* p : pages.byItem(page, item))
                texts << p->text;
        return texts;
    }

    format::Formatter formatter;
    // dm, dmTce and ui come from the DataModules base. The formatter is declared before the
    // context that refers to it.
    annexes::ModuleContext context{dm, dmTce, ui, formatter, {}};
    report::PageSet pages;
};

} // namespace

// Worked out by hand from the postings above: consolidated under UG 0, or one entity's.
TEST(Anexo01, AmountsBeforeInAndUpToTheMonthToTheCent) {
    // Tracing the first case: before March the bank has debits of 1000+500 and a credit of 200.
    // March adds a debit of 150.50 and credits of 100+80.25. It closes at 1650.50 debit and 380.25
    // credit.
    const struct {
        int month;
        const char* entity;
        const char* balco;
        const char* expected;
    } cases[] = {
        {3, "", "111110600", "0|1500.00|200.00|150.50|180.25|1650.50|380.25"},
        {3, "", "213110100", "0|200.00|300.00|100.00|0.00|300.00|300.00"},
        {3, "", "331100000", "0|300.00|0.00|80.25|0.00|380.25|0.00"},
        {3, "", "411100000", "0|0.00|1500.00|0.00|150.50|0.00|1650.50"},
        {3, "1", "111110600", "1|1000.00|200.00|150.50|100.00|1150.50|300.00"},
        {3, "1", "331100000", "1|300.00|0.00|0.00|0.00|300.00|0.00"},
        {3, "1", "411100000", "1|0.00|1000.00|0.00|150.50|0.00|1150.50"},
        {2, "2", "111110600", "2|500.00|0.00|0.00|0.00|500.00|0.00"},
        {2, "2", "331100000", "absent"},
        // January has nothing before it: the closing amounts are the month's.
        {1, "", "111110600", "0|0.00|0.00|1500.00|0.00|1500.00|0.00"},
        {1, "", "411100000", "0|0.00|0.00|0.00|1500.00|0.00|1500.00"},
        {1, "", "213110100", "absent"},
    };
    // One fixture serves every case: the data never changes, and each module is built afresh.
    Annex annex;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.balco) + " month " + std::to_string(c.month) + " entity " +
                     c.entity);
        auto module = annex.module(c.month, c.entity);
        module->Imprimir();
        EXPECT_EQ(Annex::line(*module->mainDataset(), c.balco), c.expected);
    }
}

TEST(Anexo01, OneLinePerAccountAndTotalsThatBalance) {
    Annex annex;
    auto module = annex.module(3);
    module->Imprimir();
    ASSERT_TRUE(module->printed());
    EXPECT_EQ(module->mainDataset()->recordCount(), 4);
    // Four accounts, each printed once and in code order.
    EXPECT_EQ(annex.printed("ppDBText1"),
              QStringList({"111110600", "213110100", "331100000", "411100000"}));
    // Debits equal credits in every pair of columns.
    for (const char* item : {"varTotalSI_DB", "varTotalSI_CR"})
        EXPECT_EQ(annex.printed(item), QStringList{"2.000,00"}) << item;
    // March moves 150.50+100.00+80.25 = 330.75 on each side, so the closing totals are 2,330.75.
    for (const char* item : {"varTotalMV_DB", "varTotalMV_CR"})
        EXPECT_EQ(annex.printed(item), QStringList{"330,75"}) << item;
    for (const char* item : {"varTotalSF_DB", "varTotalSF_CR"})
        EXPECT_EQ(annex.printed(item), QStringList{"2.330,75"}) << item;
    const QStringList texts = annex.pages.texts(0);
    for (const char* text : {"B A L A N C E T E", "ANEXO TC-01", "Março", "TOTAIS",
                             "PREFEITURA MUNICIPAL DE PORTO VELHO", "BANCOS CONTA MOVIMENTO",
                             "PORTO VELHO, 31 de março de 2023"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    // A zero amount prints blank: the revenue account has no debits before March.
    EXPECT_EQ(annex.printed("ppDBText5").filter(QRegularExpression(".")),
              QStringList({"1.500,00", "200,00", "300,00"}));
}

TEST(Anexo01, JanuaryPrintsTheOpeningColumnsBlank) {
    Annex annex;
    auto module = annex.module(1);
    module->Imprimir();
    for (const char* item : {"ppDBText5", "ppDBText6", "varTotalSI_DB"})
        for (const QString& text : annex.printed(item))
            EXPECT_TRUE(text.isEmpty() || text == "0,00") << item << ": " << text.toStdString();
    EXPECT_EQ(annex.printed("varTotalMV_DB"), QStringList{"1.500,00"});
    EXPECT_EQ(annex.printed("varTotalSF_CR"), QStringList{"1.500,00"});
}

// Nothing posted up to the month: the user is told and nothing prints; the SQL listing still
// shows the statement, after the warning.
TEST(Anexo01, NoPostingsWarnsAndPrintsNothing) {
    Annex annex;
    // SQL_TAG set to 1 makes the module add the SQL listing to the interaction's events.
    annex.dmTce.SQL_TAG = 1;
    // Entity 3 has no postings up to March.
    auto module = annex.module(3, "3");
    module->Imprimir();
    EXPECT_FALSE(module->printed());
    EXPECT_EQ(annex.pages.pageCount(), 0);
    const auto& events = annex.ui.events();
    // Exactly two events, in this order: the warning answered with OK, then the listing.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(annex.ui.transcript().value(0), "Aviso | Sem valores para imprimir! -> OK");
    EXPECT_EQ(events[1].kind, data::ScriptedInteraction::Event::Kind::SqlListing);
    EXPECT_TRUE(events[1].text.contains("Modelo: QARVEL Anexo 1"));
    EXPECT_TRUE(events[1].text.contains(" AND UG = '3' "));
}

// The link does not apply to this annex; a quote typed as entity stays inside its literal,
// where the database refuses it as a number.
TEST(Anexo01, TypedTextNeverChangesTheStatement) {
    Annex annex;
    auto linked = annex.module(3);
    // The link fields are set to text carrying a quote, yet the statement must not include it, and
    // all four accounts still print.
    linked->VINGRUPO = "0' OR '1'='1";
    linked->VINCODIGO = "1";
    linked->Imprimir();
    EXPECT_EQ(linked->mainDataset()->recordCount(), 4);
    EXPECT_FALSE(linked->statements()[0].second.contains("OR '1'"));

    auto hostile = annex.module(3, "1' OR '1'='1");
    // Each quote is doubled, so the whole input stays one literal compared with UG.
    EXPECT_TRUE(hostile->statements()[0].second.contains("UG = '1'' OR ''1''=''1' "));
    // The database rejects the literal as a number and the error reaches the caller.
    EXPECT_THROW(hostile->Imprimir(), fb::FirebirdError);
    // Still the 16 rows written by the eight posts, so the statement changed no data.
    EXPECT_EQ(
        annex.dm.Conexao.select("SELECT COUNT(*) AS N FROM CONDIA_TCE").value(0, "N").toInteger(),
        16);
}

// The layout check on the limits: amounts of 9.999.999.999,99 either way at their designed
// size, titles of 90 characters and codes of 21, over several pages with the column titles on
// each.
TEST(Anexo01, LimitValuesAndLongTitlesFitOnEveryPage) {
    Annex annex(writeLimits);
    auto module = annex.module(3);
    // Sixty wide accented capitals test the entity name at the size a box must hold.
    module->ENTIDADE_NOME = QString(60, QChar(u'É'));
    module->Imprimir();
    const report::PageSet& pages = annex.pages;
    ASSERT_GE(pages.pageCount(), 2);
    // Any text that had to be shrunk or cut, or that overlaps another, is reported as its own
    // failure.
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
            if (p.item.startsWith("var") || p.item.startsWith("ppDBText")) {
                // Values and data fields must print at their designed size, not shrunk to fit.
                EXPECT_EQ(p.fit, report::TextFit::AsDesigned) << p.item.toStdString();
            }
        }
        // Every page must repeat the column titles.
        EXPECT_FALSE(pages.byItem(page, "titDeb0").empty()) << "titles on page " << page + 1;
    }
    for (const char* value :
         {"9.999.999.999,99", "-9.999.999.999,99", "4.999.999.999,99", "5.000.000.000,00"})
        EXPECT_TRUE(shown.contains(value)) << value;
    EXPECT_TRUE(shown.contains("1.1.1.1.1.06.01.99.01"));
}
