/*
 * Tests the TC-02 bank annex against a small Firebird scenario written through fixture::Scenario.
 * The helpers below insert bank accounts (DESCON), their details (DESCON_DETALHE) and cash
 * movements (ORDCAI) on top of shared reference rows. The Annex fixture writes one scenario, opens
 * the connection and sets the client fields. Each test builds a module through Annex::module, sets
 * its selection fields and calls Imprimir. It then checks either the main dataset as
 * "account/balance" rows or the texts the screen presenter captured into Annex::pages.
 */
#include "annexes/in13/TDmAnexo02.h"
#include "data/RunContext.h"
#include "data/ScriptedInteraction.h"
#include "data/firebird/FirebirdError.h"
#include "dataset/Dataset.h"
#include "report/core/LayoutCheck.h"
#include "tests/support/DataModules.h"

#include <gtest/gtest.h>

using namespace qarvel;

namespace {

// The same number goes into CONTA and CONTAC. empresa is what the entity selection keys on: entity
// "2" later keeps only 2001, the one account written with empresa 2.
void bankAccount(fixture::Scenario& s, const char* conta, int empresa, const char* banco) {
    s.rows().insert("DESCON", {{"CONTA", fixture::text(conta)},
                               {"CONTAC", fixture::text(conta)},
                               {"BANCO", fixture::text(banco)},
                               {"EMPRESA", fixture::integer(empresa)}});
}

// balco decides the group the row prints under: 3111xx rows print under 311100 and 3121xx rows
// under 312100, as the expected rows show. group and code are what the VINGRUPO and VINCODIGO
// selections match.
void detail(fixture::Scenario& s, const char* conta, int contad, const char* balco,
            const QString& description, const char* group, const char* code) {
    s.rows().insert("DESCON_DETALHE", {{"CONTA", fixture::text(conta)},
                                       {"CONTAD", fixture::integer(contad)},
                                       {"BALCO_VORN", fixture::text(balco)},
                                       {"DESCRICAO", fixture::text(description)},
                                       {"VINGRUPO", fixture::text(group)},
                                       {"VINCODIGO", fixture::text(code)}});
}

// Primary key for the next ORDCAI row. Each movement takes it and increments it, and both scenario
// writers set it back to 1, so every freshly written scenario numbers its movements from 1.
int nextMovement = 1;

// A cash movement: money in (credit) or out (debit) of an account detail.
void movement(fixture::Scenario& s, const char* conta, int contad, QDate date, const char* in,
              const char* out) {
    // A balance is credits less debits up to the chosen month. For example, 3001/1 in March is
    // 1000,00 − 300,00 − 200,00 = 500,00.
    s.rows().insert("ORDCAI", {{"PKORDCAI", fixture::integer(nextMovement++)},
                               {"CONTA", fixture::text(conta)},
                               {"CONTAD", fixture::integer(contad)},
                               {"DTLAN", fixture::date(date.year(), date.month(), date.day())},
                               {"CREDI", fixture::money(in)},
                               {"DEBIT", fixture::money(out)}});
}

// Rows both scenarios share: the client and its two entities, the two plan accounts that head the
// printed groups (311100 and 312100), and three bank names that end up in the row names.
void reference(fixture::Scenario& s) {
    s.client(2023, "Porto Velho", "RO", "PREFEITURA");
    s.entity(1, "PREFEITURA", 1);
    s.entity(2, "CAMARA", 2);
    s.rows().insert("CONPLA", {{"BALCO", fixture::text("311100")},
                               {"TITCO", fixture::text("BANCOS CONTA MOVIMENTO")}});
    s.rows().insert("CONPLA", {{"BALCO", fixture::text("312100")},
                               {"TITCO", fixture::text("APLICAÇÕES FINANCEIRAS")}});
    for (const auto& [banco, nome] :
         {std::pair{"001", "BANCO DO BRASIL"}, std::pair{"104", "CAIXA ECONÔMICA FEDERAL"},
          std::pair{"237", "BRADESCO"}})
        s.rows().insert("BANCOS", {{"BANCO", fixture::text(banco)}, {"NOME", fixture::text(nome)}});
}

// Four movement accounts whose order differs by code, by number and by bank, an investment,
// an account that never moved and a detail outside the bank groups; balances up to April.
void writeScenario(fixture::Scenario& s) {
    // Reset so this database's movements start at key 1, even when another scenario was written
    // earlier in the same process.
    nextMovement = 1;
    reference(s);
    // Accounts go in as 3001, 1002, 2001, 1005, which matches none of the expected orders, so any
    // order seen must come from the statement.
    bankAccount(s, "3001", 1, "104");
    bankAccount(s, "1002", 1, "001");
    bankAccount(s, "2001", 2, "237");
    bankAccount(s, "1005", 1, "001");
    detail(s, "3001", 1, "311101", "MOVIMENTO GERAL", "001", "001");
    detail(s, "1002", 1, "311102", "MOVIMENTO EDUCAÇÃO", "010", "002");
    detail(s, "1005", 1, "311103", "CONTA SEM MOVIMENTO", "001", "001");
    detail(s, "2001", 1, "311104", "MOVIMENTO CÂMARA", "012", "001");
    detail(s, "1002", 2, "312101", "APLICAÇÃO EDUCAÇÃO", "010", "002");
    // 3001/2 sits under 411101, outside both groups, so its 777,00 movement never shows in any
    // expected list.
    detail(s, "3001", 2, "411101", "NÃO É BANCO", "001", "001");
    movement(s, "3001", 1, QDate(2023, 1, 5), "1000.00", "0");
    movement(s, "3001", 1, QDate(2023, 2, 10), "0", "300.00");
    movement(s, "3001", 1, QDate(2023, 3, 20), "0", "200.00");
    // Dated 1 April, so it lies after every March balance: 3001 reads 500,00 in March, not 550,00.
    movement(s, "3001", 1, QDate(2023, 4, 1), "50.00", "0");
    movement(s, "1002", 1, QDate(2023, 1, 2), "400.00", "0");
    movement(s, "1002", 1, QDate(2023, 3, 5), "0", "400.00");
    // 1002/2's only movement is on 1 February. In January it is therefore a 0,00 balance and shows
    // only when zero balances are wanted.
    movement(s, "1002", 2, QDate(2023, 2, 1), "250.75", "0");
    // 31 March still counts for March, giving 2001 a balance of 99,99 in March and 0,00 in
    // February.
    movement(s, "2001", 1, QDate(2023, 3, 31), "99.99", "0");
    movement(s, "3001", 2, QDate(2023, 1, 9), "777.00", "0");
}

// Appends "APLICAÇÃO " after start until the text reaches length, then cuts it to exactly length
// characters. longText("CONTA DE ", 59), for instance, ends partway through a word.
QString longText(const char* start, int length) {
    QString text = QString::fromUtf8(start);
    while (text.size() < length)
        text += QStringLiteral("APLICAÇÃO ");
    return text.left(length);
}

// Balances of 9.999.999.999,99 either way and the longest descriptions and bank names, over
// several pages of one group.
void writeLimits(fixture::Scenario& s) {
    nextMovement = 1;
    reference(s);
    s.rows().insert("BANCOS", {{"BANCO", fixture::text("999")},
                               {"NOME", fixture::text(longText("BANCO COOPERATIVO ", 60))}});
    for (int n = 0; n < 90; ++n) {
        // Twelve-digit account numbers 900000000000 to 900000000089.
        const QByteArray conta = QByteArray::number(900000000000LL + n);
        bankAccount(s, conta, 1, "999");
        detail(s, conta, 1, n < 80 ? "311199" : "312199", longText("CONTA DE ", 59), "001", "001");
        const char* in = n == 0    ? "9999999999.99"
                         : n == 1  ? "0"
                         : n == 80 ? "4999999999.99"
                                   : "0.01";
        movement(s, conta, 1, QDate(2023, 1, 2), in, n == 1 ? "9999999999.99" : "0");
    }
}

// DataModules supplies dm, dmTce, ui and test. The scenario is written before the connection
// opens, and the year, city and client name are set afterwards for the headings.
struct Annex : test::DataModules {
    explicit Annex(const std::function<void(fixture::Scenario&)>& scenario = writeScenario) {
        test.write(scenario);
        dm.Conexao.open();
        dmTce.Mexer = "2023";
        dmTce.CidadeCli = "Porto Velho";
        dmTce.NomeCli = "PREFEITURA MUNICIPAL DE PORTO VELHO";
    }

    // The module as the flow hands it over: no last day, the question answered.
    std::unique_ptr<annexes::TDmAnexo02> module(int month, const char* zeroBalances = "Sim",
                                                int order = 0, const QString& entity = {}) {
        // Tag and MES both carry the month, MES padded to two digits (3 becomes "03"). ImpZeradas
        // takes "Sim" or "Não" as the answer.
        auto m = std::make_unique<annexes::TDmAnexo02>(context);
        m->Tag = month;
        m->MES = QString::number(month).rightJustified(2, '0');
        m->ENTIDADE = entity;
        m->ImpZeradas = QString::fromUtf8(zeroBalances);
        m->VarTC02Ordem = order;
        // The presenter copies the printed pages into pages, so each Imprimir replaces whatever
        // the previous one left.
        m->relatorio().setScreenPresenter(
            [this](report::Report&, const report::PageSet& printed) { pages = printed; });
        return m;
    }

    // "account/balance" of each row, in printed order.
    static QStringList rows(const dataset::Dataset& data) {
        // Walking the dataset moves its cursor, hence the const_cast. The walk starts at first and
        // leaves the cursor at eof. Balances come out through toCentsString, so 500 reads "500.00"
        // rather than the printed "500,00".
        auto& r = const_cast<dataset::Dataset&>(data);
        QStringList list;
        for (r.first(); !r.eof(); r.next())
            list << r.fieldByName("CONTA").asString() + '/' +
                        r.fieldByName("SALDO").asMoney().toCentsString();
        return list;
    }

    // Collects one report item's texts across every page, page after page, in the order byItem
    // returns them. An item that never printed gives an empty list.
    QStringList printed(const char* item) const {
        QStringList texts;
        for (int page = 0; page < pages.pageCount(); ++page)
            for (const report::Primitive* p : pages.byItem(page, item))
                texts << p->text;
        return texts;
    }

    format::Formatter formatter;
    // Declared after formatter so that formatter exists before context is built from it. dm, dmTce
    // and ui belong to the base class and are built earlier still.
    annexes::ModuleContext context{dm, dmTce, ui, formatter, {}};
    // The last page set the screen presenter received.
    report::PageSet pages;
};

} // namespace

// Balances worked out by hand; the three orders of TC02ORDEM within each group; accounts whose
// credits equal their debits only when the user wants them.
TEST(Anexo02, BalancesOrdersAndZeroBalanceAccounts) {
    // Worked case for month 3, order 0. Group 311100 holds 3001 (500,00), 1002 (400,00 in, 400,00
    // out, so 0,00), 1005 (never moved, 0,00) and 2001 (99,99); group 312100 holds 1002/2
    // (250,75). Order 0 lists by detail code 311101..311104, order 1 by account 1002, 1005, 2001,
    // 3001, and order 2 by bank 001, 001, 104, 237. "Não" drops the 0,00 rows.
    const struct {
        int month;
        const char* zero;
        int order;
        const char* entity;
        QStringList expected;
    } cases[] = {
        {3, "Sim", 0, "", {"3001/500.00", "1002/0.00", "1005/0.00", "2001/99.99", "1002/250.75"}},
        {3, "Sim", 1, "", {"1002/0.00", "1005/0.00", "2001/99.99", "3001/500.00", "1002/250.75"}},
        {3, "Sim", 2, "", {"1002/0.00", "1005/0.00", "3001/500.00", "2001/99.99", "1002/250.75"}},
        {3, "Não", 0, "", {"3001/500.00", "2001/99.99", "1002/250.75"}},
        {2, "Não", 0, "", {"3001/700.00", "1002/400.00", "1002/250.75"}},
        {1, "Sim", 0, "", {"3001/1000.00", "1002/400.00", "1005/0.00", "2001/0.00", "1002/0.00"}},
        {4, "Não", 0, "2", {"2001/99.99"}},
        {3, "Não", 1, "1", {"3001/500.00", "1002/250.75"}},
    };
    // One fixture and one database serve every case; each case builds its own module.
    Annex annex;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("month %1, %2, order %3, entity %4")
                         .arg(c.month)
                         .arg(QString::fromUtf8(c.zero))
                         .arg(c.order)
                         .arg(c.entity)
                         .toStdString());
        auto module = annex.module(c.month, c.zero, c.order, c.entity);
        module->Imprimir();
        EXPECT_EQ(Annex::rows(*module->mainDataset()), c.expected);
    }
    // Any other order keeps only the groups in order.
    auto any = annex.module(3, "Sim", 7);
    // statements() exposes the module's SQL. Order 7 matches none of 0, 1 or 2 and leaves only the
    // grouping term, so row order within a group is not asserted, only the count and the 312100
    // row coming last.
    EXPECT_TRUE(any->statements()[0].second.endsWith(" ORDER BY  1 "));
    any->Imprimir();
    EXPECT_EQ(Annex::rows(*any->mainDataset()).size(), 5);
    EXPECT_EQ(Annex::rows(*any->mainDataset()).last(), "1002/250.75");
}

TEST(Anexo02, PrintsGroupsWithTheirTotalsAndTheBalanceDate) {
    Annex annex;
    auto module = annex.module(3);
    module->Imprimir();
    // ppDBText10 and ppDBText11 print the group code and the group title, once per group.
    EXPECT_EQ(annex.printed("ppDBText10"), QStringList({"311100", "312100"}));
    EXPECT_EQ(annex.printed("ppDBText11"),
              QStringList({"BANCOS CONTA MOVIMENTO", QString::fromUtf8("APLICAÇÕES FINANCEIRAS")}));
    // ppVariable1 numbers the rows 1 to 5 straight through both groups instead of restarting at
    // 312100.
    EXPECT_EQ(annex.printed("ppVariable1"), QStringList({"1", "2", "3", "4", "5"}));
    // The row name joins the detail description and the bank's name with " - ".
    EXPECT_EQ(annex.printed("ppDBMemo2").value(0),
              QString::fromUtf8("MOVIMENTO GERAL - CAIXA ECONÔMICA FEDERAL"));
    EXPECT_EQ(annex.printed("ppDBText4"),
              QStringList({"500,00", "0,00", "0,00", "99,99", "250,75"}));
    // Group totals are 500,00 + 0,00 + 0,00 + 99,99 = 599,99 and 250,75; the general total adds
    // them to 850,74.
    EXPECT_EQ(annex.printed("varTotalBanco"), QStringList({"599,99", "250,75"}));
    EXPECT_EQ(annex.printed("varTotalGeral"), QStringList{"850,74"});
    // The first page must also carry the titles, the month's last day, the month and year, the
    // client name and the dated place line.
    const QStringList texts = annex.pages.texts(0);
    for (const char* text :
         {"ANEXO TC-02", "DEMONSTRATIVO ANALÍTICO DA CONTA BANCOS", "31/03/2023", "03/2023",
          "PREFEITURA MUNICIPAL DE PORTO VELHO", "PORTO VELHO, 31 de março de 2023"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
}

// The flow asks after reading CONFIG.INI; the command line answers by the question's id.
TEST(Anexo02, AsksAboutZeroBalancesAndTakesTheConfiguredOrder) {
    Annex annex;
    data::RunContext run;
    // The order comes from the run context: the module is built with order 0 and still must read 2
    // after askQuestions.
    run.VarTC02Ordem = 2;
    for (const auto& [answer, expected] :
         {std::pair{data::MessageButton::Yes, "Sim"}, std::pair{data::MessageButton::No, "Não"}}) {
        // Clearing ui drops the previous pass's scripted answer and recorded messages, so the
        // single message checked below belongs to this pass.
        annex.ui.clear();
        annex.ui.answer(data::question::ZeroBalanceAccounts, answer);
        // ImpZeradas starts empty, so the value checked afterwards can only come from the answer.
        auto module = annex.module(3, "", 0);
        module->askQuestions(annex.ui, run);
        EXPECT_EQ(module->ImpZeradas, QString::fromUtf8(expected));
        EXPECT_EQ(module->VarTC02Ordem, 2);
        const std::vector<data::Message> asked = annex.ui.messages();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].id, data::question::ZeroBalanceAccounts);
        EXPECT_EQ(asked[0].caption, QString::fromUtf8("CONFIRMAÇÃO"));
        EXPECT_EQ(asked[0].text, QString::fromUtf8("Deseja imprimir contas com saldo zerado?"));
        EXPECT_EQ(asked[0].icon, data::MessageIcon::Question);
    }
}

// The link matches by prefix on the detail; quotes typed as entity or link stay inside their
// literals and change neither the statement nor the database.
TEST(Anexo02, SelectionFiltersAndTypedTextStaysInItsLiteral) {
    Annex annex;
    auto group = annex.module(3, "Sim");
    // Link prefix "01" selects groups 010 and 012 (1002/1, 2001/1 and 1002/2) but not 001, so 3001
    // and 1005 drop out.
    group->VINGRUPO = "01";
    group->Imprimir();
    EXPECT_EQ(Annex::rows(*group->mainDataset()),
              QStringList({"1002/0.00", "2001/99.99", "1002/250.75"}));
    auto code = annex.module(3, "Sim");
    // Code 002 belongs only to 1002's two details.
    code->VINCODIGO = "002";
    code->Imprimir();
    EXPECT_EQ(Annex::rows(*code->mainDataset()), QStringList({"1002/0.00", "1002/250.75"}));

    auto hostileLink = annex.module(3, "Não");
    // Read as one literal, this link matches no group, so the dataset is empty rather than holding
    // every row.
    hostileLink->VINGRUPO = "0' OR '1'='1";
    hostileLink->Imprimir();
    EXPECT_EQ(hostileLink->mainDataset()->recordCount(), 0);
    auto hostileEntity = annex.module(3, "Não", 0, "1' OR '1'='1");
    // The database rejects the statement built with this entity text. ORDCAI still holds exactly
    // the nine movements writeScenario inserted.
    EXPECT_THROW(hostileEntity->Imprimir(), fb::FirebirdError);
    EXPECT_EQ(annex.dm.Conexao.select("SELECT COUNT(*) AS N FROM ORDCAI").value(0, "N").toInteger(),
              9);
}

TEST(Anexo02, LimitValuesAndLongNamesFitOnEveryPage) {
    Annex annex(writeLimits);
    auto module = annex.module(3);
    // A 60-character entity name made of a wide accented letter, to press the heading's width.
    module->ENTIDADE_NOME = QString(60, QChar(u'É'));
    module->Imprimir();
    const report::PageSet& pages = annex.pages;
    // At least two pages are needed, so the page-break checks below have something to test.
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
            // Totals (var items) and the balance column (ppDBText4) must keep their designed fit
            // even at the widest values.
            if (p.item.startsWith("var") || p.item == "ppDBText4") {
                EXPECT_EQ(p.fit, report::TextFit::AsDesigned) << p.item.toStdString();
            }
        }
        // A group running over the page starts the next one with its header.
        const auto rows = pages.byItem(page, "ppDBText4");
        const auto group = pages.byItem(page, "ppDBText10");
        if (!rows.empty()) {
            ASSERT_FALSE(group.empty()) << "page " << page + 1;
            // On every page that has rows, the group header sits above that page's first balance.
            EXPECT_LT(group[0]->rect.top(), rows[0]->rect.top());
        }
    }
    // Only n=0, n=1 and n=80 move by more than a cent, so these three balances must each appear
    // formatted in full, sign included.
    for (const char* value : {"9.999.999.999,99", "-9.999.999.999,99", "4.999.999.999,99"})
        EXPECT_TRUE(shown.contains(value)) << value;
    // The name is the description and the bank's whole name, wrapped.
    EXPECT_TRUE(shown.join(' ').contains(longText("BANCO COOPERATIVO ", 60).right(20)));
}
