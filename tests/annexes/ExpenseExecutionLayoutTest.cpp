// The layouts kept for the refused education Annexes 03, 08A, 09A and health Annex 13, printed
// as their designer's preview would: summary rows highlighted, the month's payments totalled
// once, nothing cut or overlapping.
#include "annexes/in22/TDmEnsino3_2007.h"
#include "annexes/in22/TDmSaude13_2005.h"
#include "annexes/in22/TFrmEnsino8_2005.h"
#include "annexes/in22/TFrmEnsino9_2005.h"
#include "report/core/PdfOutput.h"
#include "tests/annexes/In22Session.h"
#include "tests/support/InstalledProcedures.h"
#include "tests/support/ToolOutput.h"

#include <gtest/gtest.h>

using namespace qarvel;
using test::In22Session;

namespace {

// Primary education on own resources (action 2010) and health (10.301.0020.2100), each paid in
// March from two accounts on one day and once more later; `value` is each commitment.
void writeScenario(fixture::Scenario& s, const QString& value, const QString& actionName) {
    s.link("001", "001", "RECURSOS PRÓPRIOS");
    s.bankAccount("1001", 1, "001", "1234-5", "111110000", "001", "001");
    s.bankAccount("1002", 1, "001", "1234-5", "111110000", "001", "001");
    s.rows().insert("TABPROJATIV",
                    {{"PROJATIV", fb::Value::text("2010")}, {"NOME", fb::Value::text(actionName)}});
    const struct {
        int ficha;
        const char *tipo, *funcao, *subfuncao, *fonte;
    } allotments[] = {{1, "EF", "12", "361", "1.111"}, {2, "SD", "10", "301", "1.500"}};
    for (const auto& a : allotments) {
        fixture::Scenario::Allotment allotment;
        allotment.ficha = a.ficha;
        allotment.tipo = a.tipo;
        allotment.funcao = a.funcao;
        allotment.subfuncao = a.subfuncao;
        allotment.fonteStn = a.fonte;
        allotment.programa = a.ficha == 1 ? "0010" : "0020";
        allotment.projativ = a.ficha == 1 ? "2010" : "2100";
        s.allotment(allotment);
        fixture::Scenario::Commitment c;
        c.ficha = a.ficha;
        c.value = value;
        c.date = QDate(2023, 3, 2);
        const int pkemp = s.commitment(c);
        s.liquidation(pkemp, value, QDate(2023, 3, 3));
        s.payment(pkemp, QDate(2023, 3, 5), {{"1001", 1, "0.10"}, {"1002", 1, "0.20"}});
        s.payment(pkemp, "0.30", QDate(2023, 3, 9), "1001");
    }
}

// The session with the installed procedures, as the start-up leaves the database.
struct Session : In22Session {
    Session(const QString& value, const QString& actionName)
        : In22Session([&](fixture::Scenario& s) { writeScenario(s, value, actionName); }) {
        qarvel::test::installProcedures(*test.attachAccounting());
    }

    // The printed pages as a PDF file, read back as text.
    QString pdf(const QString& name) const {
        const QString file = test.root() + name;
        report::writePdf(pages, file, {});
        return test::pdfText(file);
    }

    int count(const QString& item) const {
        int printed = 0;
        for (int page = 0; page < pages.pageCount(); ++page)
            printed += static_cast<int>(pages.byItem(page, item).size());
        return printed;
    }
};

} // namespace

TEST(ExpenseExecutionLayout, SummaryRowsAreHighlightedAndThePaymentsTotalledOnce) {
    Session session("1000.00", "MANUTENÇÃO DO ENSINO FUNDAMENTAL");
    const struct {
        const char* name;
        std::function<std::unique_ptr<annexes::AnnexModule>()> print;
        const char* totalItem;
    } cases[] = {
        {"ensino",
         [&session] {
             std::unique_ptr<annexes::AnnexModule> m = session.module<annexes::TDmEnsino3_2007>(3);
             m->Imprimir();
             return m;
         },
         "lbltotalpagomes"},
        {"saúde",
         [&session] {
             std::unique_ptr<annexes::AnnexModule> m = session.module<annexes::TDmSaude13_2005>(3);
             m->Imprimir();
             return m;
         },
         "LtotalPago"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<annexes::AnnexModule> module = c.print();
        // One summary row (no account) and its three payment rows (two accounts on the 5th, one
        // on the 9th), which leave the other values empty.
        EXPECT_EQ(session.textsOf("dbCONTA"), (QStringList{"1001", "1002", "1001"}));
        EXPECT_EQ(session.count("grifa"), 1);
        EXPECT_EQ(session.textsOf(c.totalItem), QStringList{"0,60"});
        EXPECT_EQ(session.textsOf("dbPAGOMES"), (QStringList{"0,60", "0,10", "0,20", "0,30"}));
        EXPECT_EQ(session.textsOf("dbEMPMES"), QStringList{"1.000,00"});
        session.expectLayoutFits();
    }
    EXPECT_TRUE(session.texts().contains("ANEXO XIII"));
}

// Values near the largest the boxes must hold and the longest action name.
TEST(ExpenseExecutionLayout, LargeValuesAndLongNamesFit) {
    const QString longName =
        QString("ESCOLA MUNICIPAL DE ENSINO FUNDAMENTAL ").repeated(4).left(120);
    Session session("9999999999.99", longName);
    auto education = session.module<annexes::TDmEnsino3_2007>(3);
    education->Imprimir();
    EXPECT_TRUE(session.textsOf("dbEMPMES").contains("9.999.999.999,99"));
    session.expectLayoutFits();
    EXPECT_TRUE(session.pdf("E3.pdf").contains("9.999.999.999,99"));
    auto health = session.module<annexes::TDmSaude13_2005>(3);
    health->Imprimir();
    session.expectLayoutFits();
    EXPECT_TRUE(session.pdf("S13.pdf").contains("ANEXO XIII"));
}

TEST(ExpenseExecutionLayout, FundefLayoutsPrintTheirTitlesOverAnEmptyTable) {
    Session session("100.00", "AÇÃO");
    const struct {
        std::function<std::unique_ptr<annexes::AnnexModule>()> create;
        const char* anexo;
        const char* title;
    } cases[] = {
        {[&session] { return session.module<annexes::TFrmEnsino8_2005>(3); }, "ANEXO VIII",
         "RECURSOS DO FUNDEF NA REMUNERAÇÃO DO MAGISTÉRIO (FUNDEF 60%)"},
        {[&session] { return session.module<annexes::TFrmEnsino9_2005>(3); }, "ANEXO IX",
         "RECURSOS DO FUNDEF NO ENSINO FUNDAMENTAL (FUNDEF 40%)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.anexo);
        std::unique_ptr<annexes::AnnexModule> module = c.create();
        module->Imprimir();
        const QStringList texts = session.texts();
        EXPECT_TRUE(texts.contains(c.anexo));
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.title)));
        EXPECT_TRUE(texts.contains("3.ESPECIFICAÇÃO DA DESPESA"));
        session.expectLayoutFits();
        EXPECT_TRUE(session.pdf(QString(c.anexo) + ".pdf").contains(c.anexo));
    }
}
