// Education Annexes 06 and 11 and health Annex 16: restos a pagar inscribed at year end with
// tied resources and the bank accounts whose balances back them.
#include "annexes/common/StartUp.h"
#include "annexes/in22/TDmEnsino11_2005.h"
#include "annexes/in22/TDmEnsino6_2005.h"
#include "annexes/in22/TDmSaude16_2005.h"
#include "data/firebird/FirebirdError.h"
#include "sql/InstallationScript.h"
#include "tests/annexes/In22Session.h"
#include "tests/annexes/MonthlyAnnexTest.h"

#include <gtest/gtest.h>

using namespace qarvel;
using fixture::Scenario;
using test::In22Session;
using test::joinedRows;

namespace {

enum class Member { E06, E11, S16 };

// A session over the scenario with the procedures the start-up installs.
std::unique_ptr<In22Session> installed(int year, const std::function<void(Scenario&)>& rows) {
    // Builds the session first, which writes the scenario and opens the connection, and only then
    // installs both scripts' procedures through the start-up for the same year the scenario was
    // written in.
    auto session = std::make_unique<In22Session>(rows, year);
    annexes::StartUp startUp(session->dm, session->dmTce);
    startUp.ensureErroException();
    startUp.installProcedures(year, {sql::installationScript(), sql::rules2020Script()});
    return session;
}

// Builds the member's module for month 12 with no entity, sets its link filter and prints it. The
// session's `pages` then hold this print's pages, and the returned module keeps its dataset and
// executed statements for the checks. Empty group and code select every link.
std::unique_ptr<annexes::AnnexModule> print(In22Session& session, Member member,
                                            const QString& group = QString(),
                                            const QString& code = QString()) {
    std::unique_ptr<annexes::AnnexModule> module;
    // Every `Member` needs a case here, because `module` is dereferenced right after the switch.
    switch (member) {
    case Member::E06:
        module = session.module<annexes::TDmEnsino6_2005>(12);
        break;
    case Member::E11:
        module = session.module<annexes::TDmEnsino11_2005>(12);
        break;
    case Member::S16:
        module = session.module<annexes::TDmSaude16_2005>(12);
        break;
    }
    // The filter has to be set before `Imprimir`. The statement test shows it reaching the
    // procedure as two quoted arguments, for example `('001', '002')`.
    module->VINGRUPO = group;
    module->VINCODIGO = code;
    module->Imprimir();
    return module;
}

// One allotment's classification. `fonro` is passed through unchanged, and `tipo` becomes the
// allotment's type, which commitments later copy.
struct Coding {
    int ficha;
    const char* group;
    const char* code;
    const char* funcao;
    const char* subfuncao;
    const char* fonte;
    const char* tipo;
    const char* tipoVorn; // null leaves it null
    int fonro;
};

// Every allotment gets the same appropriation of 100000. `TIPO_VORN` is written by a direct update
// keyed by `ficha`, only when a value is given, so the allotment row must already exist.
void allotment(Scenario& s, const Coding& c) {
    Scenario::Allotment a;
    a.ficha = c.ficha;
    a.vingrupo = c.group;
    a.vincodigo = c.code;
    a.funcao = c.funcao;
    a.subfuncao = c.subfuncao;
    a.fonteStn = c.fonte;
    a.tipo = c.tipo;
    a.fonro = c.fonro;
    a.dotac = "100000";
    s.allotment(a);
    if (c.tipoVorn)
        s.rows().execute("UPDATE DESDIS SET TIPO_VORN = ? WHERE FICHA = ?",
                         {fb::Value::text(c.tipoVorn), fb::Value::integer(c.ficha)});
}

// Every commitment is dated 2 May of the scenario year, which is where the expected "02/05/2006"
// and "02/05/2005" date texts come from.
void commit(Scenario& s, int pkemp, int ficha, const QString& value, int codif, int year) {
    Scenario::Commitment c;
    c.pkemp = pkemp;
    c.ficha = ficha;
    c.value = value;
    c.codif = codif;
    c.date = QDate(year, 5, 2);
    s.commitment(c);
}

// The bank data is fixed for every account. `CONTAC` defaults to the account code itself, so only
// the health accounts 5001 and 5002 print a different number (99999-9 and 11111-1).
void account(Scenario& s, const char* conta, const char* group, const char* code, const char* saldo,
             const char* tipo, const char* contac = nullptr) {
    s.bankAccount(conta, 1, "001", "1234-5", "111110000", group, code, saldo);
    s.rows().execute(
        "UPDATE DESCON SET TIPO = ?, CONTAC = ? WHERE CONTA = ?",
        {fb::Value::text(tipo), fb::Value::text(contac ? contac : conta), fb::Value::text(conta)});
}

// Inscribed (committed - paid), per link in the order the procedures back them:
//  education 001/001 (one account 1001 of 600): 1 ALFA 1 000
//  education 001/002 (accounts 2001 of 400, 2002 of 1 000): 3 ALFA 500; 2 BETA 300;
//      4 GAMA -20 (paid 120 on 100)
//  education 002/001 (account 3001 of 1 000, no type): 5 BETA 250
//  FUNDEB 003/001 (accounts 4001 of 500, 4002 of 100): 21 ALFA 'FM' 400 (800, 300 annulled,
//      100 paid); 22 BETA 'FO' 300
//  health 005/001 (accounts 5001 numbered 99999-9 of 100, 5002 numbered 11111-1 of 1 000):
//      31 ALFA 300; 32 BETA 30 (50, 20 paid)
void writeScenario(Scenario& s, int year) {
    s.unit("01", "002", "01", "0100201", "SECRETARIA MUNICIPAL DE EDUCAÇÃO");
    s.creditor(1, "CONSTRUTORA ALFA LTDA", "11.111.111/0001-11");
    s.creditor(2, "PAPELARIA BETA", "22.222.222/0001-22");
    s.creditor(3, "GAMA SERVIÇOS", "33.333.333/0001-33");
    s.link("001", "001", "MDE - RECURSOS PRÓPRIOS");
    s.link("001", "002", "MDE - EDUCAÇÃO INFANTIL");
    s.link("002", "001", "MDE - OUTROS");
    s.link("003", "001", "FUNDEB");
    s.link("005", "001", "SAÚDE - RECURSOS PRÓPRIOS");
    // Only ficha 2 gets a `TIPO_VORN`. Fichas 4 and 5 share the FUNDEB link but differ in type (FM
    // and FO), which is how commitments 21 and 22 show different labels in Annex 11 from 2006.
    const Coding codings[] = {
        {1, "001", "001", "12", "361", "1.111", "EF", nullptr, 0},
        {2, "001", "002", "12", "365", "1.111", "EI", "CR", 0},
        {3, "002", "001", "12", "361", "1.111", "", nullptr, 0},
        {4, "003", "001", "12", "361", "1.113", "FM", nullptr, 0},
        {5, "003", "001", "12", "361", "1.113", "FO", nullptr, 0},
        {6, "005", "001", "10", "301", "1.211", "", nullptr, 47},
    };
    for (const Coding& c : codings)
        allotment(s, c);

    // Arguments are pkemp, ficha, value and creditor code. Commitments 2, 3 and 4 share ficha 2,
    // so they fall under link 001/002 and draw on the same accounts.
    commit(s, 1, 1, "1000", 1, year);
    commit(s, 2, 2, "300", 2, year);
    commit(s, 3, 2, "500", 1, year);
    commit(s, 4, 2, "100", 3, year);
    // Paying 120 on a commitment of 100 leaves an inscribed amount of 100 - 120 = -20, printed on
    // the paying account 2002.
    s.payment(4, "120", QDate(year, 6, 1), "2002");
    commit(s, 5, 3, "250", 2, year);
    commit(s, 21, 4, "800", 1, year);
    s.payment(21, "100", QDate(year, 6, 1), "4001");
    commit(s, 22, 5, "300", 2, year);
    commit(s, 31, 6, "300", 1, year);
    commit(s, 32, 6, "50", 2, year);
    s.payment(32, "20", QDate(year, 6, 1), "5002");
    // The annulment is dated 5 May but written after the payment. Commitment 21 then ends at 800 -
    // 300 - 100 = 400 inscribed.
    s.annulment(21, 4, "300", QDate(year, 5, 5));
    // Copies each allotment's type onto its commitments. It must run after the last commitment is
    // written, since later commitments would keep no type.
    s.rows().execute(
        "UPDATE DESPES D SET D.TIPO = (SELECT B.TIPO FROM DESDIS B WHERE B.FICHA = D.FICHA)");

    // The balances decide the split. Commitment 1 of 1000 finds only 600 in account 1001, so 400
    // prints with no account and both parts end in "*". Likewise 4001 of 500 covers commitment
    // 21's 400, leaving 100 for commitment 22, followed by 100 from 4002 and 100 uncovered.
    account(s, "1001", "001", "001", "600", "EA");
    account(s, "2001", "001", "002", "400", "EA");
    account(s, "2002", "001", "002", "1000", "EA");
    account(s, "3001", "002", "001", "1000", "EA");
    account(s, "4001", "003", "001", "500", "FU");
    account(s, "4002", "003", "001", "100", "FA");
    account(s, "5001", "005", "001", "100", "SA", "99999-9");
    account(s, "5002", "005", "001", "1000", "SA", "11111-1");
}

// Captures the year by value, so the callback does not depend on the caller's variable.
std::function<void(Scenario&)> inYear(int year) {
    return [year](Scenario& s) {
        writeScenario(s, year);
    };
}

// Field order fixes the layout of each joined line. The first two fields, supplier and commitment,
// form the key whose order `printedRows` checks.
const QStringList kFields{"OUT_FORNECEDOR", "OUT_EMPENHO", "OUT_FONTERECURSO", "OUT_VLINSCRITO",
                          "OUT_CONTA"};

// The printed rows in order, the parts of one commitment (same supplier and label) compared
// as a set: the statement orders by supplier and label only.
QStringList printedRows(const annexes::AnnexModule& module) {
    // `section(u'|', 0, 1)` keeps "SUPPLIER|COMMITMENT". Each key must be no smaller than the
    // previous one; the parts within one key are then compared only after sorting.
    QStringList lines = joinedRows(*module.mainDataset(), kFields);
    for (int i = 1; i < lines.size(); ++i)
        EXPECT_LE(lines[i - 1].section(u'|', 0, 1), lines[i].section(u'|', 0, 1)) << i;
    lines.sort();
    return lines;
}

// Takes its argument by value, so the caller's expected rows are sorted on a copy.
QStringList sorted(QStringList lines) {
    lines.sort();
    return lines;
}

} // namespace

// The rows as the procedures give them, by supplier and commitment: a commitment larger than
// its link's balances ends in "*" on every part, the uncovered rest with empty bank data; a
// commitment paid more than committed takes its negative amount on the current account. The
// link group alone keeps that group's links, group and code only that link. From 2006 the
// education annexes show the commitment's type, up to 2005 the link's name.
TEST(InscribedPayablesAnnex, RowsOfEachMemberToTheCent) {
    // The pipes sit at the joins, so supplier + commitment + type + "value|account" builds the
    // same five-field line as `joinedRows`.
    const QString alfa = "CONSTRUTORA ALFA LTDA|";
    const QString beta = "PAPELARIA BETA|";
    const QString gama = QString::fromUtf8("GAMA SERVIÇOS|");
    const QString ef = "|EF - ENSINO FUNDAMENTAL|";
    const QString ei = "|EI - ENSINO INFANTIL|";
    const QString eo = "|EO - ENSINO OUTROS|";
    const QString fm = "|FM - FUNDEB MAGISTERIO (60%)|";
    const QString fo = "|FO - FUNDEB OUTROS (40%)|";
    const QString health = QString::fromUtf8("|SAÚDE - RECURSOS PRÓPRIOS|");
    // `total` is the formatted total text. For every link in Annex 06, 2006: 1000 + 500 + 300 +
    // 250 - 20 = 2030, printed as "2.030,00". Group 001 drops the 250 of link 002 (1780), and code
    // 002 leaves 500 + 300 - 20 = 780.
    const struct {
        const char* what;
        int year;
        Member member;
        const char* group;
        const char* code;
        QStringList rows;
        const char* total;
    } cases[] = {
        {"06, every link",
         2006,
         Member::E06,
         "",
         "",
         {alfa + "1/2006-OR*" + ef + "600.00|1001", alfa + "1/2006-OR*" + ef + "400.00|",
          alfa + "3/2006-OR*" + ei + "400.00|2001", alfa + "3/2006-OR*" + ei + "100.00|2002",
          beta + "2/2006-OR" + ei + "300.00|2002", beta + "5/2006-OR" + eo + "250.00|3001",
          gama + "4/2006-OR" + ei + "-20.00|2002"},
         "2.030,00"},
        {"06, the link group alone",
         2006,
         Member::E06,
         "001",
         "",
         {alfa + "1/2006-OR*" + ef + "600.00|1001", alfa + "1/2006-OR*" + ef + "400.00|",
          alfa + "3/2006-OR*" + ei + "400.00|2001", alfa + "3/2006-OR*" + ei + "100.00|2002",
          beta + "2/2006-OR" + ei + "300.00|2002", gama + "4/2006-OR" + ei + "-20.00|2002"},
         "1.780,00"},
        {"06, group and code",
         2006,
         Member::E06,
         "001",
         "002",
         {alfa + "3/2006-OR*" + ei + "400.00|2001", alfa + "3/2006-OR*" + ei + "100.00|2002",
          beta + "2/2006-OR" + ei + "300.00|2002", gama + "4/2006-OR" + ei + "-20.00|2002"},
         "780,00"},
        {"06 in 2005 names the links",
         2005,
         Member::E06,
         "002",
         "",
         {beta + "5/2005-OR|MDE - OUTROS|250.00|3001"},
         "250,00"},
        {"06, a group without commitments", 2006, Member::E06, "004", "", {}, "0,00"},
        {"11, every link",
         2006,
         Member::E11,
         "",
         "",
         {alfa + "21/2006-OR" + fm + "400.00|4001", beta + "22/2006-OR*" + fo + "100.00|4001",
          beta + "22/2006-OR*" + fo + "100.00|4002", beta + "22/2006-OR*" + fo + "100.00|"},
         "700,00"},
        {"11 in 2005 names the link",
         2005,
         Member::E11,
         "003",
         "001",
         {alfa + "21/2005-OR|FUNDEB|400.00|4001", beta + "22/2005-OR*|FUNDEB|100.00|4001",
          beta + "22/2005-OR*|FUNDEB|100.00|4002", beta + "22/2005-OR*|FUNDEB|100.00|"},
         "700,00"},
        {"11, another group", 2006, Member::E11, "001", "", {}, "0,00"},
        {"16 prints the account number",
         2006,
         Member::S16,
         "005",
         "",
         {alfa + "31/2006-OR*" + health + "100.00|99999-9",
          alfa + "31/2006-OR*" + health + "200.00|11111-1",
          beta + "32/2006-OR" + health + "30.00|11111-1"},
         "330,00"},
        {"16, another code", 2006, Member::S16, "005", "002", {}, "0,00"},
    };
    // One installed session per year, shared by that year's cases. A case runs only in the year
    // its labels expect, since up to 2005 the education annexes name the link instead of the type.
    for (int year : {2005, 2006}) {
        auto owner = installed(year, inYear(year));
        In22Session& session = *owner;
        for (const auto& c : cases) {
            if (c.year != year)
                continue;
            SCOPED_TRACE(c.what);
            auto module = print(session, c.member, c.group, c.code);
            EXPECT_EQ(printedRows(*module), sorted(c.rows));
            // `textsOf` reads the pages of the latest print only, because the screen presenter
            // replaces `pages` on every print.
            EXPECT_EQ(session.textsOf("TOTALINSCRITO"), QStringList{c.total});
        }
    }
}

// Titles and columns; the health annex hides the source and date columns from 2006, the
// education annexes title the source "Tipo" and never print the date in 06.
TEST(InscribedPayablesAnnex, PageTitlesAndTheColumnsOfTheYear) {
    const struct {
        int year;
        Member member;
        QStringList shown;
        QStringList hidden;
    } cases[] = {
        {2006,
         Member::E06,
         {"ANEXO VI",
          "DEMONSTRATIVO DAS DESPESAS INSCRITAS EM RESTOS A PAGAR ",
          QString::fromUtf8("COM RECURSOS PRÓPRIOS VINCULADOS A MANUTENÇÃO E DESENV. DO ENSINO - "
                            "EXCLUÍDO FUNDEB (Art. 6º, § 2º)"),
          QString::fromUtf8("I. ESPECIFICAÇÃO DOS RESTOS A PAGAR INSCRITOS"),
          "Funcional",
          "Programatica",
          QString::fromUtf8("Nº  Processo"),
          "Empenho",
          "Conta",
          "Corrente",
          "Valor Inscrito",
          "R$",
          "Fornecedor",
          "Tipo",
          "TOTAL INSCRITO",
          "12.361.0001.2001",
          "600,00",
          "-20,00",
          "1/2006-OR*",
          "EF - ENSINO FUNDAMENTAL",
          QString::fromUtf8("PORTO VELHO, 31 de dezembro de 2006"),
          "Dezembro/2006"},
         {"Data", "Recurso", "Fonte", "02/05/2006"}},
        {2006,
         Member::E11,
         {"ANEXO XI", "COM RECURSOS VINCULADOS AO FUNDEB (Art. 6.º caput c/c 14, § 4.º)",
          "Valor Inscr.", "Data", "02/05/2006", "Tipo", "FM - FUNDEB MAGISTERIO (60%)"},
         {"Recurso", "Fonte"}},
        {2005,
         Member::S16,
         {"ANEXO XVI", QString::fromUtf8("COM RECURSOS VINCULADOS A AÇÕES E SERVIÇOS DE SAÚDE"),
          QString::fromUtf8("EXCLUÍDOS OS CONVÊNIOS, PAB, MAC/AIH, SIA/SUS E DEMAIS RECURSOS "
                            "VINCULADOS (Arts. 18 e 22, inciso II, da Instrução Normativa nº "
                            "014/05 - TCE-RO)"),
          "Fonte", "Recurso", "Data", "02/05/2005", QString::fromUtf8("SAÚDE - RECURSOS PRÓPRIOS"),
          "11111-1", "330,00"},
         {"Tipo"}},
        {2006,
         Member::S16,
         {"ANEXO XVI", "Valor Inscr.", "11111-1", "31/2006-OR*", "330,00"},
         {"Fonte", "Recurso", "Data", "02/05/2006", QString::fromUtf8("SAÚDE - RECURSOS PRÓPRIOS"),
          "Tipo"}},
    };
    // Each case builds its own session, because the year changes both the scenario's dates and
    // which columns print.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        auto owner = installed(c.year, inYear(c.year));
        In22Session& session = *owner;
        auto module = print(session, c.member);
        // `contains` matches whole texts, so a hidden entry only means that no item printed
        // exactly that text.
        const QStringList texts = session.texts();
        for (const QString& text : c.shown)
            EXPECT_TRUE(texts.contains(text)) << text.toStdString();
        for (const QString& text : c.hidden)
            EXPECT_FALSE(texts.contains(text)) << text.toStdString();
        session.expectLayoutFits();
    }
}

// One statement calling the member's procedure with the typed link quoted, listed after
// printing with its header.
TEST(InscribedPayablesAnnex, StatementAndItsListing) {
    // One session serves all three members. The same filter, 001/002, is typed for each so the
    // statements differ only in the procedure's name.
    auto owner = installed(2006, inYear(2006));
    In22Session& session = *owner;
    session.dmTce.SQL_TAG = 1;
    const struct {
        Member member;
        const char* sql;
        const char* model;
        const char* instruction;
    } cases[] = {
        {Member::E06,
         "SELECT * FROM SPX_RO_IN14_TC06('001', '002') ORDER BY OUT_FORNECEDOR, OUT_EMPENHO",
         "QARVEL - IN-14 Anexo 06 (Anual)", "Inst. Normativa 022/2007 - Educação"},
        {Member::E11,
         "SELECT * FROM SPX_RO_IN14_TC11('001', '002') ORDER BY OUT_FORNECEDOR, OUT_EMPENHO",
         "QARVEL - IN-14 Anexo 11 (Anual)", "Inst. Normativa 022/2007 - Educação"},
        {Member::S16,
         "SELECT * FROM SPX_RO_IN14_TC16('001', '002') ORDER BY OUT_FORNECEDOR, OUT_EMPENHO",
         "QARVEL - IN-14 Anexo 16 (Anual)", "Inst. Normativa 022/2007 - Saúde"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        // Clears the recorded events, so `listings` sees only the window this print opens.
        session.ui.clear();
        auto module = print(session, c.member, "001", "002");
        EXPECT_EQ(module->statementsRun(), QStringList{c.sql});
        const QStringList listings = session.listings();
        ASSERT_EQ(listings.size(), 1);
        EXPECT_TRUE(listings[0].contains(QString::fromUtf8("Modelo: ") + c.model));
        EXPECT_TRUE(listings[0].contains(QString::fromUtf8(c.instruction)));
        EXPECT_TRUE(listings[0].contains(c.sql));
    }
}

// Quotes and statements typed as link reach the procedure as quoted text: a short one matches
// no link, a long one is refused by the database as too long for a link; nothing changes.
TEST(InscribedPayablesAnnex, TypedLinksCannotChangeTheStatement) {
    auto owner = installed(2006, inYear(2006));
    In22Session& session = *owner;
    // Counts the rows of `DESPES` directly, so rows deleted through any of the prints would show
    // up in the final comparison.
    const auto commitments = [&session] {
        return session.dm.Conexao.select("SELECT COUNT(*) AS N FROM DESPES")
            .value(0, "N")
            .toInteger();
    };
    const auto before = commitments();
    for (Member member : {Member::E06, Member::E11, Member::S16}) {
        // A single quote typed as both group and code must arrive doubled inside quotes, as
        // `''''`, match no link and total 0,00.
        auto quote = print(session, member, "'", "'");
        EXPECT_EQ(quote->mainDataset()->recordCount(), 0);
        // Cutting at " ORDER" and then after the first "(" leaves just the argument list of the
        // procedure call.
        EXPECT_EQ(quote->statementsRun().value(0).section(" ORDER", 0, 0).section("(", 1),
                  "'''', '''')");
        EXPECT_EQ(session.textsOf("TOTALINSCRITO"), QStringList{"0,00"});
        // Each typed fragment is expected to make the database raise `FirebirdError` instead of
        // running. The group fragment is used with an empty code and the code fragment with an
        // empty group.
        for (const auto& [group, code] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"0' OR '1'='1", ""}, {"", "1'); DELETE FROM DESPES; --"}}) {
            // Declared outside `EXPECT_THROW` so that the assignment inside the macro has a
            // target.
            std::unique_ptr<annexes::AnnexModule> module;
            EXPECT_THROW(module = print(session, member, group, code), fb::FirebirdError);
        }
    }
    EXPECT_EQ(commitments(), before);
}

// Amounts at the limit of the money boxes, long supplier, link and process texts and enough
// rows for several pages: nothing cut or overlapping, the column titles on every page.
TEST(InscribedPayablesAnnex, LimitValuesAndLongTextsFitTheirBoxes) {
    // Year 2005 is chosen because the health annex still prints its source, link and date columns
    // then, so the most columns must share the line width.
    const int year = 2005;
    auto owner = installed(year, [](Scenario& s) {
        s.unit("01", "002", "01", "0100201", test::longName("SECRETARIA ", 60));
        s.creditor(1, test::longName("FORNECEDOR DE NOME COMPRIDO ", 50), "11.111.111/0001-11");
        s.link("005", "001", test::longName("SAÚDE ", 40));
        allotment(s, {1, "005", "001", "10", "301", "1.211", "", nullptr, 47});
        // Seventy commitments on the one allotment, to spread over several pages. The first is
        // 9999999999.99, the others 10.00, and each has a twelve-digit zero-padded process number.
        for (int i = 1; i <= 70; ++i) {
            Scenario::Commitment c;
            c.pkemp = 900000 + i;
            c.ficha = 1;
            c.value = i == 1 ? "9999999999.99" : "10.00";
            c.date = QDate(year, 12, 28);
            c.proc = QString("%1").arg(i, 12, 10, QChar('0'));
            s.commitment(c);
        }
        // Paying 9999999999.99 on commitment 900002 of 10.00 leaves 10 - 9999999999.99 =
        // -9999999989.99. The total is 9999999999.99 + 68 × 10 - 9999999989.99 = 690.
        s.payment(900002, "9999999999.99", QDate(year, 12, 29), "5001");
        account(s, "5001", "005", "001", "9999999999.99", "SA", "999999999-99");
    });
    In22Session& session = *owner;
    auto module = print(session, Member::S16);
    // At least two pages are required, so the column-title check below covers a page break.
    ASSERT_GE(session.pages.pageCount(), 2);
    session.expectLayoutFits();
    const QStringList amounts = session.textsOf("ppDBTextVLINSCRITO");
    EXPECT_TRUE(amounts.contains("9.999.999.999,99"));
    EXPECT_TRUE(amounts.contains("-9.999.999.989,99"));
    EXPECT_TRUE(session.textsOf("ppDBTextEMPENHO").contains(QString("900001/%1-OR").arg(year)));
    EXPECT_EQ(session.textsOf("TOTALINSCRITO"), QStringList{"690,00"});
    // The supplier column's title item must appear on each page, not only on the first.
    for (int page = 0; page < session.pages.pageCount(); ++page)
        EXPECT_FALSE(session.pages.byItem(page, "titFORNECEDORa").empty()) << page;
}
