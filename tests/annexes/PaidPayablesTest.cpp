// Education Annexes 04, 05, 10, 10A and health Annexes 14, 15: restos a pagar paid in the month.
#include "annexes/in22/TDMSaude14_2005.h"
#include "annexes/in22/TDmEnsino10A_2005.h"
#include "annexes/in22/TDmEnsino10_2005.h"
#include "annexes/in22/TDmEnsino4_2005.h"
#include "annexes/in22/TDmEnsino5_2005.h"
#include "annexes/in22/TDmSaude15_2005.h"
#include "tests/annexes/In22Session.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace qarvel;
using test::In22Session;
using test::joinedRows;

namespace {

// The six annex modules under test; `int(member)` labels traces, so E04 shows as 0 and S15 as 5.
enum class Member { E04, E05, E10, E10A, S14, S15 };

// Builds the chosen module through the session for the month and an optional entity, then prints
// it. The module is returned so a caller can read its main dataset, statements and printed flag
// after the session has collected the printed texts and pages.
std::unique_ptr<annexes::AnnexModule> print(In22Session& session, Member member, int month,
                                            const QString& entity = QString(),
                                            const QString& entityName = QString()) {
    std::unique_ptr<annexes::AnnexModule> module;
    switch (member) {
    case Member::E04:
        module = session.module<annexes::TDmEnsino4_2005>(month, entity, entityName);
        break;
    case Member::E05:
        module = session.module<annexes::TDmEnsino5_2005>(month, entity, entityName);
        break;
    case Member::E10:
        module = session.module<annexes::TDmEnsino10_2005>(month, entity, entityName);
        break;
    case Member::E10A:
        module = session.module<annexes::TDmEnsino10A_2005>(month, entity, entityName);
        break;
    case Member::S14:
        module = session.module<annexes::TDMSaude14_2005>(month, entity, entityName);
        break;
    case Member::S15:
        module = session.module<annexes::TDmSaude15_2005>(month, entity, entityName);
        break;
    }
    // Printing happens before the return, so `session.textsOf` and `session.pages` read right
    // after a call reflect this module and not the one printed before it.
    module->Imprimir();
    return module;
}

// Rows of restos a pagar: allotments carried on the 3211 ledger and commitments of the
// previous exercise with their old codes, type and state source.
struct Carried {
    // A reference to the scenario the lambda receives, so a `Carried` is built and used only
    // inside that lambda.
    fixture::Scenario& s;
    // Exercise year: commitments are dated in the year before and payments in this one, which
    // makes every commitment a resto a pagar.
    int year;

    // A bank account of a kind; its number is its code with "C-" before it.
    void account(const char* conta, const char* tipo, const char* recur) {
        // The account's TIPO decides which annex takes a payment from it: the statements end in
        // `DESCON.TIPO = 'EA'` for 04, `<> 'EA'` for 05 and `<> 'FA'` for 10A. RECUR is the source
        // text printed in the last column, and CONTAC ("C-EA1") is the number shown by 10, 10A, 14
        // and 15.
        s.bankAccount(conta, 1, "001", "1", "111110000", "001", "001");
        // RECUR goes through `fromUtf8` because several source texts carry accented letters such
        // as "PRÓPRIOS".
        s.rows().execute("UPDATE DESCON SET TIPO = ?, RECUR = ?, CONTAC = ? WHERE CONTA = ?",
                         {fixture::text(tipo), fixture::text(QString::fromUtf8(recur)),
                          fixture::text(QStringLiteral("C-") + conta), fixture::text(conta)});
    }

    // Function "12" is education and "10" is health. `fonro` 47 is one of the two state sources
    // the health statements keep, `in (47, 10020000 )`; 0 means none.
    void allotment(int ficha, const char* funcao, int fonro, const char* balco = "321110000") {
        fixture::Scenario::Allotment a;
        a.ficha = ficha;
        a.funcao = funcao;
        a.subfuncao = "301";
        a.fonro = fonro;
        a.vingrupo = "003";
        a.vincodigo = "001";
        // The default ledger 321110000 marks the allotment extra and puts it under the statements'
        // `DESDIS.BALCO LIKE '3211%'`. An empty `balco` leaves an ordinary allotment, so ficha 2's
        // commitment 148 is dropped although it was paid from EA1 in March.
        if (*balco) {
            a.extra = "S";
            a.balco = balco;
        }
        s.allotment(a);
    }

    // Commitment `pkemp` of process "P<pkemp>" and supplier `codif`; an empty type or link
    // group leaves it null, a link group "009" is missing from the register.
    void commitment(int pkemp, int ficha, const char* tipo, const char* cfproAnt, const char* vadem,
                    int fonro = 0, const char* vingrupo = "003", int codif = 1) {
        // Each commitment is dated 20 November of the previous year. Its process "P<pkemp>" and
        // supplier fill the PROCESSO and NOME columns of the expected lines.
        fixture::Scenario::Commitment e;
        e.pkemp = pkemp;
        e.ficha = ficha;
        e.value = vadem;
        e.date = QDate(year - 1, 11, 20);
        e.proc = QStringLiteral("P%1").arg(pkemp);
        e.codif = codif;
        s.commitment(e);
        // The old functional code lands in CFPRO_ANT, which is the CFPRO column printed. A zero
        // `fonro` is stored as null, so the commitment has no state source of its own. Commitment
        // 173 gets 10020000 here, and that is how it reaches Annex 14 from ficha 5, which has
        // none.
        s.rows().execute("UPDATE DESPES SET TIPO = ?, CFPRO_ANT = ?, CATEC_ANT = '3.3.90.39', "
                         "FONRO = ?, VINGRUPO = ?, VINCODIGO = '001' WHERE PKEMP = ?",
                         {*tipo ? fixture::text(tipo) : fb::Value(), fixture::text(cfproAnt),
                          fonro ? fixture::integer(fonro) : fb::Value(), fixture::text(vingrupo),
                          fixture::integer(pkemp)});
    }

    // Payments default to March, the month most tests print. `on(12, 2)` puts commitment 149 in
    // February as a near miss.
    QDate on(int day, int month = 3) const { return QDate(year, month, day); }
};

// Education commitments of infant (145) and primary (146, 150) education, one paid from the
// earmarked account and another at once, one through its sub-commitment 2; FUNDEB shares paid
// from the fund's account and others; health commitments of the state sources, with and
// without a registered link; and the near misses: no type, an ordinary allotment, February,
// another state source, another functional code.
std::function<void(fixture::Scenario&)> scenario(int year) {
    // The year is captured by value, so the year test can build a fresh scenario for 2005, 2006
    // and 2007.
    return [year](fixture::Scenario& s) {
        // Only link 003/001 is registered. Commitments default to group "003", so only 171 and
        // 172, in group "009", lack a registered link. That keeps 172 out of Annex 14 and leaves
        // it in 15.
        s.link("003", "001", "ASPS");
        // Creditor 2 is used only by commitment 146 (`codif` 2), which is why 146's line names
        // DISTRIBUIDORA BETA SA.
        s.creditor(1, "CONSTRUTORA ALFA LTDA", "1");
        s.creditor(2, "DISTRIBUIDORA BETA SA", "2");
        Carried c{s, year};
        // Account SX has type MV like MV1 but its own source text, which Annex 15's lines show.
        c.account("EA1", "EA", "MDE - 25% IMPOSTOS");
        c.account("MV1", "MV", "RECURSOS ORDINÁRIOS");
        c.account("FA1", "FA", "FUNDEB");
        c.account("SA1", "SA", "RECURSOS PRÓPRIOS - ASPS");
        c.account("SX", "MV", "RECURSOS DO EXERCÍCIO SEGUINTE");
        // Ficha 1 is carried education, ficha 2 is ordinary education, and fichas 4, 5 and 6 are
        // carried health with sources 47, none and 99. Source 99 is outside the statements' list,
        // so commitment 174 on ficha 6 is a near miss.
        c.allotment(1, "12", 0);
        c.allotment(2, "12", 0, "");
        c.allotment(4, "10", 47);
        c.allotment(5, "10", 0);
        c.allotment(6, "10", 99);

        // Education near misses: 147 has no type, 148 sits on the ordinary ficha 2, and 149 is
        // paid in February. That leaves 04 with 150 + 300 + 400 = 850,00.
        c.commitment(145, 1, "EI", "12.365.0012.2001", "5000.00");
        c.commitment(146, 1, "EF", "12.361.0012.2002", "1000.00", 0, "003", 2);
        c.commitment(147, 1, "", "12.361.0012.2002", "1000.00");
        c.commitment(148, 2, "EF", "12.361.0012.2002", "1000.00");
        c.commitment(149, 1, "EI", "12.365.0012.2001", "1000.00");
        c.commitment(150, 1, "EF", "12.361.0012.2002", "1000.00");
        // One payment of 145 is split across two accounts. The EA1 share of 300.00 goes to 04 and
        // the MV1 share of 200.00 goes to 05, which gives 05 200 + 70 = 270,00.
        s.payment(145, c.on(10), {{"EA1", 1, "300.00"}, {"MV1", 1, "200.00"}});
        // The last argument becomes NUMSUB 2 and prints as "145/2". Paid on the 5th, it sorts
        // ahead of the 10 March payment of 145 itself.
        s.payment(145, "150.00", c.on(5), "EA1", 1, 2);
        s.payment(146, "400.00", c.on(12), "EA1");
        s.payment(147, "11.00", c.on(12), "EA1");
        s.payment(148, "12.00", c.on(12), "EA1");
        s.payment(149, "13.00", c.on(12, 2), "EA1");
        s.payment(150, "70.00", c.on(20), "FA1");

        // FUNDEB commitments of type FM and FO. 10 keeps those paid from the FA account: 700 + 600
        // + 500 = 1.800,00. 10A keeps those paid elsewhere: 164 from EA1 and 163 from MV1, 90 + 80
        // = 170,00. Neither shows in 04 or 05.
        c.commitment(160, 1, "FO", "12.361.0012.2003", "2000.00");
        c.commitment(161, 1, "FM", "12.361.0012.2004", "2000.00");
        c.commitment(162, 1, "FM", "12.361.0012.2004", "2000.00");
        c.commitment(163, 1, "FO", "12.361.0012.2003", "2000.00");
        c.commitment(164, 1, "FM", "12.361.0012.2004", "2000.00");
        s.payment(160, "500.00", c.on(8), "FA1");
        s.payment(161, "600.00", c.on(15), "FA1");
        s.payment(162, "700.00", c.on(9), "FA1");
        s.payment(163, "80.00", c.on(11), "MV1");
        s.payment(164, "90.00", c.on(2), "EA1");

        // Annex 14 keeps 170 (1000.00) and 173's SA1 payment (40.00), so 1.040,00. 171 lacks a
        // type. Annex 15 shows 172 (330.00) and 175 (65.00), so 395,00. The SX payments of 173 and
        // 174 appear in neither annex.
        c.commitment(170, 4, "SD", "10.301.0010.2001", "3000.00");
        c.commitment(171, 4, "", "10.122.0010.2002", "3000.00", 0, "009");
        c.commitment(172, 4, "SD", "10.122.0010.2002", "3000.00", 0, "009");
        c.commitment(173, 5, "SD", "10.301.0010.2001", "3000.00", 10020000);
        c.commitment(174, 6, "SD", "10.131.0010.2003", "3000.00");
        c.commitment(175, 4, "SD", "10.131.0010.2003", "3000.00");
        s.payment(170, "1000.00", c.on(4), "SA1");
        s.payment(171, "250.00", c.on(6), "SA1");
        s.payment(172, "330.00", c.on(7), "SX");
        s.payment(173, "40.00", c.on(8), "SA1");
        s.payment(173, "45.00", c.on(9), "SX");
        s.payment(174, "55.00", c.on(10), "SX");
        s.payment(175, "65.00", c.on(12), "SX");
    };
}

// Column order of each joined row. The expected lines list these fields, separated by "|", in the
// same order.
const QStringList kFields{"NEMPG", "NUMSUB", "PROCESSO", "DTPAG", "CONTA",
                          "VAPAG", "VADEM",  "NOME",     "CFPRO", "RECUR"};

} // namespace

// One line per apportioned payment, in each member's order: the part of a commitment paid
// from the earmarked account in 04 and the other part in 05; the 60 % share before the 40 %
// one in 10 and 10A, each by date; 14 only with a registered link, 15 without checking it;
// the account's code in 04 and 05, its number in the others.
TEST(PaidPayables, LinesOfEachMemberToTheCent) {
    // Each case prints March 2023 from one shared session and compares both the rows and the
    // TOTALPAGO text. Totals use a dot for thousands and a comma for cents.
    const struct {
        const char* what;
        Member member;
        QStringList lines;
        const char* total;
        bool sorted; // the member's statement has no order
    } cases[] = {
        {"04: the earmarked account's payments by date",
         Member::E04,
         {"145|2|P145|05/03|EA1|150.00|5000.00|CONSTRUTORA ALFA LTDA|12.365.0012.2001|EI - ENS. "
          "INFANTIL",
          "145|0|P145|10/03|EA1|300.00|5000.00|CONSTRUTORA ALFA LTDA|12.365.0012.2001|EI - ENS. "
          "INFANTIL",
          "146|0|P146|12/03|EA1|400.00|1000.00|DISTRIBUIDORA BETA SA|12.361.0012.2002|EF - ENS. "
          "FUNDAMENTAL"},
         "850,00",
         false},
        {"05: the other part of 145 and a payment from the fund's account",
         Member::E05,
         {"145|0|P145|10/03|MV1|200.00|5000.00|CONSTRUTORA ALFA LTDA|12.365.0012.2001|EI - ENS. "
          "INFANTIL",
          "150|0|P150|20/03|FA1|70.00|1000.00|CONSTRUTORA ALFA LTDA|12.361.0012.2002|EF - ENS. "
          "FUNDAMENTAL"},
         "270,00",
         false},
        {"10: FM before FO, each by date",
         Member::E10,
         {"162|0|P162|09/03|C-FA1|700.00|2000.00|CONSTRUTORA ALFA LTDA|12.361.0012.2004|FM - "
          "FUNDEB (60%)",
          "161|0|P161|15/03|C-FA1|600.00|2000.00|CONSTRUTORA ALFA LTDA|12.361.0012.2004|FM - "
          "FUNDEB (60%)",
          "160|0|P160|08/03|C-FA1|500.00|2000.00|CONSTRUTORA ALFA LTDA|12.361.0012.2003|FO - "
          "FUNDEB (40%)"},
         "1.800,00",
         false},
        {"10A: the fund's commitments paid from other accounts",
         Member::E10A,
         {"164|0|P164|02/03|C-EA1|90.00|2000.00|CONSTRUTORA ALFA LTDA|12.361.0012.2004|FM - "
          "FUNDEB (60%)",
          "163|0|P163|11/03|C-MV1|80.00|2000.00|CONSTRUTORA ALFA LTDA|12.361.0012.2003|FO - "
          "FUNDEB (40%)"},
         "170,00",
         false},
        {"14: registered links, the commitment's state source when the allotment has none",
         Member::S14,
         {QString::fromUtf8("170|0|P170|04/03|C-SA1|1000.00|3000.00|CONSTRUTORA ALFA "
                            "LTDA|10.301.0010.2001|RECURSOS PRÓPRIOS - ASPS"),
          QString::fromUtf8("173|0|P173|08/03|C-SA1|40.00|3000.00|CONSTRUTORA ALFA "
                            "LTDA|10.301.0010.2001|RECURSOS PRÓPRIOS - ASPS")},
         "1.040,00",
         true},
        {"15: administration and primary care, the link not checked",
         Member::S15,
         {QString::fromUtf8("172|0|P172|07/03|C-SX|330.00|3000.00|CONSTRUTORA ALFA "
                            "LTDA|10.122.0010.2002|RECURSOS DO EXERCÍCIO SEGUINTE"),
          QString::fromUtf8("175|0|P175|12/03|C-SX|65.00|3000.00|CONSTRUTORA ALFA "
                            "LTDA|10.131.0010.2003|RECURSOS DO EXERCÍCIO SEGUINTE")},
         "395,00",
         true},
    };
    // One session serves all six cases. Each `print` replaces the printed texts, so TOTALPAGO is
    // read right after its own member.
    In22Session session(scenario(2023));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto module = print(session, c.member, 3);
        QStringList lines = joinedRows(*module->mainDataset(), kFields);
        QStringList expected = c.lines;
        // Both sides are sorted only for the health members, whose row order is not fixed.
        if (c.sorted) {
            lines.sort();
            expected.sort();
        }
        EXPECT_EQ(lines, expected);
        EXPECT_EQ(session.textsOf("TOTALPAGO"), QStringList{c.total});
    }
}

// The commitment column: "145/2" for the sub-commitment, "145" for the commitment itself.
TEST(PaidPayables, SubCommitmentsPrintAfterTheirCommitment) {
    In22Session session(scenario(2023));
    print(session, Member::E04, 3);
    // ppDBText1 is the commitment column. The `ORDER BY A.DTLAN` puts the sub-commitment's 5 March
    // payment first, ahead of 145 on the 10th and 146 on the 12th.
    EXPECT_EQ(session.textsOf("ppDBText1"), QStringList({"145/2", "145", "146"}));
}

// What the exercise year shows: 04 and 05 show the "Recurso" title and the type legend up to
// 2005; 14 and 15 show the source column with its titles and rulings up to 2005; 10 and 10A
// always title the type column "Tipo".
TEST(PaidPayables, ExerciseYearDecidesTheSourceTitles) {
    const QString recurso = QStringLiteral("Recurso");
    const QString legend = QStringLiteral("EI - ENSINO INFANTIL");
    const struct {
        int year;
        Member member;
        QStringList shown;
        QStringList hidden;
    } cases[] = {
        {2005,
         Member::E04,
         {"Fonte", recurso, "TIPO:", legend, "EF - ENSINO FUNDAMENTAL", "EO - ENSINO OUTROS",
          "EI - ENS. INFANTIL"},
         {}},
        {2006,
         Member::E04,
         {"Fonte", "EI - ENS. INFANTIL", "EF - ENS. FUNDAMENTAL"},
         {recurso, "TIPO:", legend, "EO - ENSINO OUTROS"}},
        {2006, Member::E05, {"Fonte", "EI - ENS. INFANTIL"}, {recurso, "TIPO:", legend}},
        {2005, Member::E10, {"Tipo", "FM - FUNDEB (60%)", "FO - FUNDEB (40%)"}, {"Fonte", recurso}},
        {2006, Member::E10A, {"Tipo", "FM - FUNDEB (60%)"}, {"Fonte", recurso}},
        {2005,
         Member::S14,
         {"Fonte", recurso, QString::fromUtf8("RECURSOS PRÓPRIOS - ASPS")},
         {"TIPO:"}},
        {2006,
         Member::S14,
         {"1.040,00"},
         {"Fonte", recurso, QString::fromUtf8("RECURSOS PRÓPRIOS - ASPS")}},
        {2007,
         Member::S15,
         {"395,00"},
         {"Fonte", recurso, QString::fromUtf8("RECURSOS DO EXERCÍCIO SEGUINTE")}},
    };
    // A new session and scenario are built for each year, and only the cases of that year run in
    // it.
    for (int year : {2005, 2006, 2007}) {
        In22Session session(scenario(year), year);
        for (const auto& c : cases) {
            if (c.year != year)
                continue;
            SCOPED_TRACE(QStringLiteral("%1 in %2").arg(int(c.member)).arg(year).toStdString());
            print(session, c.member, 3);
            const QStringList texts = session.texts();
            for (const QString& text : c.shown)
                EXPECT_TRUE(texts.contains(text)) << text.toStdString();
            for (const QString& text : c.hidden)
                EXPECT_FALSE(texts.contains(text)) << text.toStdString();
            // The source rulings are expected on the first page for every education member in any
            // year, and for health only up to 2005.
            const bool rulings =
                !(c.member == Member::S14 || c.member == Member::S15) || year <= 2005;
            EXPECT_EQ(session.pages.byItem(0, "linRecurTit").empty(), !rulings);
            EXPECT_EQ(session.pages.byItem(0, "linRecurFim").empty(), !rulings);
        }
    }
}

// The page: annex label, titles, subtitle, section, the place line and the month.
TEST(PaidPayables, PageShowsTitlesAndTotal) {
    // The own-resources title is shared by 04 and 05. The other title, with its trailing space,
    // opens 10, 10A, 14 and 15, whose subtitles carry the rest.
    const QString own = QString::fromUtf8(
        "DEMONSTRATIVO DAS DESPESAS INSCRITAS EM RESTOS A PAGAR PAGAS COM RECURSOS PRÓPRIOS");
    const QString others =
        QString::fromUtf8("DEMONSTRATIVO DAS DESPESAS INSCRITAS EM RESTOS A PAGAR ");
    const struct {
        Member member;
        QStringList texts;
    } cases[] = {
        {Member::E04,
         {"ANEXO IV", own,
          QString::fromUtf8("VINCULADOS À MANUTENÇÃO E DESENV. DO ENSINO - EXCLUÍDO FUNDEB (Art. "
                            "6º, § 2.º)"),
          "145/2", "150,00", "5.000,00", "05/03/2023", "850,00"}},
        {Member::E05,
         {"ANEXO V", own,
          QString::fromUtf8("ARRECADADOS NO EXERC. SUBSEQUENTE - EXCLUÍDO FUNDEB (Art. 6º, § 1º)"),
          "270,00"}},
        {Member::E10,
         {"ANEXO X", others,
          QString::fromUtf8(
              "PAGAS COM RECURSOS VINCULADOS AO FUNDEB (Art. 6.º, § 2.º c/c 14, § 4.º)"),
          "1.800,00"}},
        {Member::E10A,
         {"ANEXO X-A", others,
          QString::fromUtf8("PAGAS COM RECURSOS DO FUNDEB ARRECADADOS NO EXERCÍCIO SUBSEQUENTE - "
                            "(Art. 6.º, § 1.º c/c 14, § 4.º)")}},
        {Member::S14,
         {"ANEXO XIV", others,
          QString::fromUtf8("PAGAS COM RECURSOS PRÓPRIOS VINCULADOS A AÇÕES E SERVIÇOS DE SAÚDE"),
          "1.040,00"}},
        {Member::S15,
         {"ANEXO XV", others,
          QString::fromUtf8("PAGAS COM RECURSOS ARRECADADOS NO EXERCÍCIO SUBSEQUENTE RELATIVOS A "
                            "AÇÕES E SERVIÇOS PUBL. DE SAÚDE")}},
    };
    In22Session session(scenario(2023));
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.member));
        print(session, c.member, 3);
        const QStringList texts = session.texts();
        for (const QString& text : c.texts)
            EXPECT_TRUE(texts.contains(text)) << text.toStdString();
        // These texts are expected on every member. The place line takes the last day of the
        // printed month: 31 March 2023.
        for (const char* fixed :
             {"I. ESPECIFICAÇÃO DOS RESTOS A PAGAR PAGOS", "TOTAL PAGO", "Funcional",
              "Programatica", "Nº  Processo", "Empenho", "Valor Pago", "Valor Inscr.", "Fornecedor",
              "Conta Corrente", "PORTO VELHO, 31 de março de 2023", "Março/2023"})
            EXPECT_TRUE(texts.contains(QString::fromUtf8(fixed))) << fixed;
    }
}

// A month without such payments prints the headers and a total of 0,00.
TEST(PaidPayables, AMonthWithoutPaymentsPrintsAZeroTotal) {
    // July has no payments in the scenario, so each member must still report `printed()`, have
    // zero records and print the "TOTAL PAGO" caption with 0,00.
    In22Session session(scenario(2023));
    for (Member member :
         {Member::E04, Member::E05, Member::E10, Member::E10A, Member::S14, Member::S15}) {
        auto module = print(session, member, 7);
        EXPECT_TRUE(module->printed());
        EXPECT_EQ(module->mainDataset()->recordCount(), 0);
        EXPECT_EQ(session.textsOf("TOTALPAGO"), QStringList{"0,00"});
        EXPECT_TRUE(session.texts().contains("TOTAL PAGO"));
    }
}

// The statement with the month's dates, listed with its header after printing.
TEST(PaidPayables, StatementsAndTheirListing) {
    In22Session session(scenario(2023));
    // With SQL_TAG set, each print leaves a listing. The UI is cleared before every case, so
    // exactly one listing is expected.
    session.dmTce.SQL_TAG = 1;
    const struct {
        Member member;
        const char* model;
        const char* instruction;
        const char* ending;
    } cases[] = {
        {Member::E04, "QARVEL ENSINO - ANEXO 04", "Inst. Normativa 022/2007 - Educação",
         "AND DESCON.TIPO = 'EA' ORDER BY A.DTLAN"},
        {Member::E05, "QARVEL ENSINO - ANEXO 05", "Inst. Normativa 022/2007 - Educação",
         "AND DESCON.TIPO <> 'EA' ORDER BY A.DTLAN"},
        {Member::E10, "QARVEL ENSINO - ANEXO X", "Inst. Normativa 022/2007 - Educação",
         "ORDER BY DESPES.TIPO, A.DTLAN"},
        {Member::E10A, "QARVEL ENSINO - ANEXO X-A", "Inst. Normativa 022/2007 - Educação",
         "AND DESCON.TIPO <> 'FA' ORDER BY DESPES.TIPO, A.DTLAN"},
        {Member::S14, "QARVEL SAÚDE - ANEXO 14", "Inst. Normativa 022/2007 - Saúde",
         "in (47, 10020000 )"},
        {Member::S15, "QARVEL SAÚDE - ANEXO 15", "Inst. Normativa 022/2007 - Saúde",
         "in (47, 10020000 )"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        session.ui.clear();
        // February 2023 is printed for entity "1". 2023 is not a leap year, so the range closes on
        // '28.02.2023'.
        auto module = print(session, c.member, 2, "1");
        const QString sql = module->statementsRun().value(0);
        EXPECT_TRUE(sql.contains("WHERE A.DTLAN BETWEEN '01.02.2023' AND '28.02.2023' AND "
                                 "DESDIS.BALCO LIKE '3211%'"));
        EXPECT_TRUE(sql.endsWith(QString::fromLatin1(c.ending))) << sql.toStdString();
        // The statement never mentions EMPRESA, even with an entity given, so the entity does not
        // filter the rows.
        EXPECT_FALSE(sql.contains("EMPRESA"));
        const QStringList listings = session.listings();
        ASSERT_EQ(listings.size(), 1);
        EXPECT_TRUE(
            listings[0].contains(QString::fromUtf8("Modelo: ") + QString::fromUtf8(c.model)));
        EXPECT_TRUE(listings[0].contains(QString::fromUtf8(c.instruction)));
        // Every statement the module ran must appear in that single listing, not only the first
        // one checked above.
        for (const QString& run : module->statementsRun())
            EXPECT_TRUE(listings[0].contains(run));
    }
}

// None of the six follows the entity: quotes, statements and long texts typed as entity or
// its name change neither the lines nor the database.
TEST(PaidPayables, HostileEntitiesLeaveTheDatabaseAlone) {
    In22Session session(scenario(2023));
    // A 300-character tail added to each entity makes a very long entity name.
    const QString longName = QString(300, u'X');
    for (const char* entity : {"1' OR '1'='1", "1'; DELETE FROM RATEIO_PAGAMENTO; --", "2"}) {
        SCOPED_TRACE(entity);
        auto module = print(session, Member::E04, 3, entity, QString::fromUtf8(entity) + longName);
        // Whatever the entity text, 04 still finds its 3 lines and 850,00, and 14 its 2.
        EXPECT_EQ(module->mainDataset()->recordCount(), 3);
        EXPECT_EQ(session.textsOf("TOTALPAGO"), QStringList{"850,00"});
        auto health = print(session, Member::S14, 3, entity);
        EXPECT_EQ(health->mainDataset()->recordCount(), 2);
    }
    // The scenario writes 20 apportioned payment rows. 145's split payment counts one per account,
    // so 2 + 1 + 5 for the other education payments, 5 for FUNDEB and 7 for health. An unchanged
    // count means nothing was deleted.
    EXPECT_EQ(session.dm.Conexao.select("SELECT COUNT(*) AS N FROM RATEIO_PAGAMENTO")
                  .value(0, "N")
                  .toInteger(),
              20);
}

// Money at the limits of its boxes, negative included, the longest codes, names and source
// texts, over several pages whose column titles open each one.
TEST(PaidPayables, LimitValuesAndLongNamesFitOnEveryPage) {
    // This scenario is built for 2005, so Annex 14 still prints its source column whose titles are
    // checked on each page.
    In22Session session(
        [](fixture::Scenario& s) {
            s.link("003", "001", "ASPS");
            // The supplier name is cut to its first 50 characters.
            s.creditor(1,
                       QString::fromUtf8("CONSTRUTORA E INCORPORADORA MÁXIMA DOS SANTOS LTDA EPP")
                           .left(50),
                       "1");
            Carried c{s, 2005};
            const char* longRecur = "RECURSOS PRÓPRIOS VINCULADOS A AÇÕES E SERVIÇOS DE SAÚDE 15%";
            // Ten-character account codes carry the longest source text; EA feeds Annex 04 and SA
            // feeds Annex 14.
            c.account("123456789A", "EA", longRecur);
            c.account("123456789B", "SA", longRecur);
            c.allotment(1, "12", 47);
            // 28 days times 3 commitments gives 84, numbered 999990 to 1000073. That is 56
            // education lines spread over several pages and 28 health lines.
            int pkemp = 999990;
            for (int day = 1; day <= 28; ++day)
                for (int n = 0; n < 3; ++n) {
                    // Every third commitment is health type SD and is paid from the SA account.
                    // The other two are EF and are paid from the EA account.
                    const bool health = n == 2;
                    c.commitment(pkemp, 1, health ? "SD" : "EF", "12.361.0012.2002.0001",
                                 "9999999999.99");
                    s.rows().execute("UPDATE DESPES SET PROC = '123456/20055' WHERE PKEMP = ?",
                                     {fixture::integer(pkemp)});
                    // Day 1 pays the largest amount and day 2 its negative, so both extremes reach
                    // the paid column.
                    const QString value =
                        day == 1 ? QStringLiteral("9999999999.99")
                                 : (day == 2 ? QStringLiteral("-9999999999.99") : "1000.00");
                    // Sub-commitment 99 makes commitment numbers such as "999990/99", which the
                    // pattern below matches.
                    s.payment(pkemp, value, c.on(day), health ? "123456789B" : "123456789A", 1, 99);
                    ++pkemp;
                }
        },
        2005);
    for (Member member : {Member::E04, Member::S14}) {
        SCOPED_TRACE(int(member));
        print(session, member, 3);
        // At least two pages are required so that the per-page title check below covers a page
        // break.
        ASSERT_GE(session.pages.pageCount(), 2);
        session.expectLayoutFits();
        const QStringList paid = session.textsOf("ppDBText4");
        EXPECT_TRUE(paid.contains("9.999.999.999,99"));
        EXPECT_TRUE(paid.contains("-9.999.999.999,99"));
        // ppDBText7 shows the registered value, which every commitment sets to the largest amount.
        EXPECT_TRUE(session.textsOf("ppDBText7").contains("9.999.999.999,99"));
        EXPECT_GE(session.textsOf("ppDBText1").indexOf(QRegularExpression("^99999\\d/99$")), 0);
        // The process and source titles must open every page, not just the first.
        for (int page = 0; page < session.pages.pageCount(); ++page) {
            EXPECT_FALSE(session.pages.byItem(page, "titPROCESSOa").empty()) << page;
            EXPECT_FALSE(session.pages.byItem(page, "titFonte").empty()) << page;
        }
    }
}
