/*
 * Tests the Annex 24 securities file and its printout. Securities writes a 2023 scenario of court
 * postings and opens the database. open creates a TypedDataRegister and calls AbrirXML, which on
 * first use fills its dataset from the permanent accounts, and FecharXML writes the file. print
 * builds a December TDmAnexo24 with an optional link group and code, captures the pages through
 * the report's screen presenter and returns whether it printed; texts reads the captured items by
 * name. The tests close the register before printing so the file holds the rows the annex reads.
 */
#include "annexes/in13/TDmAnexo24.h"
#include "annexes/in13/TypedDataRegister.h"
#include "report/core/LayoutCheck.h"
#include "tests/support/DataModules.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace qarvel;

namespace {

// Postings of 2023 on the court's chart: a permanent account with its opening balance and
// movements, one moved only in the year, a realisable one made permanent by its postings' flag,
// and what stays out: a permanent account flagged otherwise, kinds 33 and above, an account
// outside group 1.
void writeScenario(fixture::Scenario& s) {
    s.client(2023, "Porto Velho", "RO", "PREFEITURA");
    s.entity(1, "PREFEITURA", 1);
    s.courtAccount("121110100", QString::fromUtf8("CRÉDITOS A LONGO PRAZO"), "P");
    s.courtAccount("123110100", QString::fromUtf8("BENS MÓVEIS"), "P");
    s.courtAccount("113810100", "ADIANTAMENTOS CONCEDIDOS", "F");
    s.courtAccount("211110100", "FORNECEDORES", "P");
    const auto post = [&s](const char* balco, int ie, const char* debit, const char* credit,
                           const char* group) {
        fixture::Scenario::CourtPosting p;
        p.balco = balco;
        p.date = QDate(2023, 2, 1);
        p.ie = ie;
        p.debit = debit;
        p.credit = credit;
        p.vingrupo = group;
        s.courtPosting(p);
    };
    // Traced for 121110100: ie 1 and ie 0 form the opening balance, 1000 - 200 = 800. ie 5 debits
    // are inscriptions (300), and ie 10 and 32 credits are write-offs (100 + 0.50). ie 33 is left
    // out. The current balance is 800 + 300 - 100.50 = 999.50.
    post("121110100", 1, "1000.00", "0", "001");
    post("121110100", 0, "0", "200.00", "001");
    post("121110100", 5, "300.00", "0", "001");
    post("121110100", 10, "0", "100.00", "001");
    post("121110100", 32, "0", "0.50", "001");
    post("121110100", 33, "555.00", "0", "001");
    // Moved only in the year: no opening balance and an inscription of 50 under link group 002.
    post("123110100", 4, "50.00", "0", "002");
    post("113810100", 1, "70.00", "0", "001");  // 8: flagged permanent
    post("123110100", 1, "999.00", "0", "002"); // 9: flagged not permanent
    post("211110100", 1, "10.00", "0", "001");
    // PKCONDIA 8 and 9 are the eighth and ninth postings above, as their trailing comments mark.
    // For these two the posting's ISF decides over the account's own flag.
    s.rows().execute("UPDATE CONDIA_TCE SET ISF = 'P' WHERE PKCONDIA = 8");
    s.rows().execute("UPDATE CONDIA_TCE SET ISF = 'F' WHERE PKCONDIA = 9");
}

struct Securities : test::DataModules {
    Securities() {
        test.write(writeScenario);
        dm.Conexao.open();
        dmTce.Mexer = "2023";
        dmTce.CidadeCli = "Porto Velho";
        dmTce.NomeCli = "PREFEITURA";
    }

    // The path is the configuration's directory for "D" followed by ROIN13TC24.XML.
    QString path() const { return test.configuration().RETORNA_CAMINHO("D") + "ROIN13TC24.XML"; }

    std::unique_ptr<annexes::TypedDataRegister> open() {
        auto r = std::make_unique<annexes::TypedDataRegister>(dm);
        // The register's fields are set before AbrirXML opens the file.
        r->fields = annexes::TypedDataFields{"24", "2023", "5", "", ""};
        r->AbrirXML();
        return r;
    }

    bool print(const QString& group = QString(), const QString& code = QString()) {
        annexes::TDmAnexo24 module(context);
        // Tag 12 with NOMEMES Dezembro gives the Dezembro/2023 reference and the 31 December date
        // line the tests expect.
        module.Tag = 12;
        module.NOMEMES = "Dezembro";
        module.VINGRUPO = group;
        module.VINCODIGO = code;
        // The group label is set only when a group is given.
        module.LGRUPO = group.isEmpty() ? QString() : "GRUPO " + group;
        module.relatorio().setScreenPresenter(
            [this](report::Report&, const report::PageSet& printed) { pages = printed; });
        module.Imprimir();
        // printed() is read after Imprimir returns; the tests expect it true even for a filter
        // that keeps no rows.
        return module.printed();
    }

    QStringList texts(const char* item) const {
        QStringList out;
        for (int page = 0; page < pages.pageCount(); ++page)
            for (const report::Primitive* p : pages.byItem(page, item))
                out << p->text;
        return out;
    }

    format::Formatter formatter;
    annexes::ModuleContext context{dm, dmTce, ui, formatter, {}};
    report::PageSet pages;
};

} // namespace

// The first use creates the file from the permanent accounts: the opening balance as nominal
// and previous value, the year's debits as inscriptions and credits as write-offs, and the
// balance for the next year.
TEST(Anexo24, FirstUsePreFillsThePermanentAccounts) {
    Securities t;
    EXPECT_FALSE(QFileInfo::exists(t.path()));
    auto data = t.open();
    QStringList rows;
    // Each row is every field of the dataset, in field order, joined by |.
    for (data->dsXML.first(); !data->dsXML.eof(); data->dsXML.next()) {
        QStringList values;
        for (int i = 0; i < data->dsXML.fieldCount(); ++i)
            values << data->dsXML.field(i).asString();
        rows << values.join('|');
    }
    // The realisable account appears because posting 8 is flagged P. BENS MÓVEIS holds only the 50
    // inscription because posting 9 is flagged F. FORNECEDORES and the ie 33 posting are absent.
    EXPECT_EQ(rows, (QStringList{
                        "001|001||113810100 - ADIANTAMENTOS CONCEDIDOS|1|70|70|0|0|70",
                        QString::fromUtf8("001|001||121110100 - CRÉDITOS A LONGO PRAZO|1|800|800|"
                                          "300|100.5|999.5"),
                        QString::fromUtf8("002|001||123110100 - BENS MÓVEIS|1|0|0|50|0|50")}));
    data->FecharXML();
    // Closing writes the file; before the first open the path did not exist.
    EXPECT_TRUE(QFileInfo::exists(t.path()));

    // A file with rows is not pre-filled again; "Carregar Dados" replaces every row.
    auto again = t.open();
    // The typed title and the appended company survive reopening: 4 rows, so a file that already
    // has rows is not pre-filled again.
    again->dsXML.first();
    again->dsXML.edit();
    again->dsXML.fieldByName("NRTITULO").setAsString("A-1");
    again->dsXML.post();
    again->appendRow();
    again->dsXML.fieldByName("NMEMPRESA").setAsString("EMPRESA DIGITADA");
    again->dsXML.post();
    again->FecharXML();
    auto typed = t.open();
    EXPECT_EQ(typed->dsXML.recordCount(), 4);
    // CarregarDados discards the typed rows and builds the three pre-filled rows again, with the
    // title back to empty.
    typed->CarregarDados();
    EXPECT_EQ(typed->dsXML.recordCount(), 3);
    typed->dsXML.first();
    EXPECT_EQ(typed->dsXML.fieldByName("NRTITULO").asString(), "");
}

// The annex lists the file's securities by company with their totals; a link group keeps that
// group's rows, a link code narrows it further.
TEST(Anexo24, PrintsTheFileWithTotalsAndTheLinkFilter) {
    Securities t;
    // Opening and closing once writes the three pre-filled rows for printing.
    t.open()->FecharXML();
    const struct {
        const char* group;
        const char* code;
        QStringList companies;
        const char* total;
    } cases[] = {
        {"",
         "",
         {"113810100 - ADIANTAMENTOS CONCEDIDOS",
          QString::fromUtf8("121110100 - CRÉDITOS A LONGO PRAZO"),
          QString::fromUtf8("123110100 - BENS MÓVEIS")},
         "1.119,50"},
        {"002", "", {QString::fromUtf8("123110100 - BENS MÓVEIS")}, "50,00"},
        {"001",
         "001",
         {"113810100 - ADIANTAMENTOS CONCEDIDOS",
          QString::fromUtf8("121110100 - CRÉDITOS A LONGO PRAZO")},
         "1.069,50"},
        // No security of the link: a blank report, its headers only, as every annex prints.
        {"001", "002", {}, nullptr},
    };
    // Current-balance totals: all rows give 70 + 999.50 + 50 = 1119.50. Group 002 keeps BENS
    // MÓVEIS, 50. Group 001 with code 001 keeps the other two, 1069.50. Code 002 matches nothing
    // and prints headers only.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        ASSERT_TRUE(t.print(c.group, c.code));
        EXPECT_EQ(t.texts("ppDBMemo2"), c.companies);
        EXPECT_EQ(t.texts("varVLSALDOATUAL"), c.total ? QStringList{c.total} : QStringList());
        EXPECT_EQ(t.texts("MesRef"), QStringList{"Dezembro/2023"});
    }
    ASSERT_TRUE(t.print());
    // Column totals over the three rows: shares 1 + 1 + 1, previous 70 + 800 + 0 = 870,
    // inscriptions 0 + 300 + 50 = 350, write-offs 100.50.
    EXPECT_EQ(t.texts("varQTACOES"), QStringList{"3"});
    EXPECT_EQ(t.texts("varVLSALDOANTERIOR"), QStringList{"870,00"});
    EXPECT_EQ(t.texts("varVLINSCRICAO"), QStringList{"350,00"});
    EXPECT_EQ(t.texts("varVLBAIXA"), QStringList{"100,50"});
    EXPECT_EQ(t.texts("MesRef"), QStringList{"Dezembro/2023"});
    EXPECT_EQ(t.texts("Cidade"),
              QStringList{QString::fromUtf8("PORTO VELHO, 31 de dezembro de 2023")});
}

TEST(Anexo24, TheLayoutHoldsTheLargestValues) {
    Securities t;
    auto data = t.open();
    // The file did not exist, so open pre-filled three rows and these 50 are appended after them.
    // The first carries -999999999.99 in every amount and the rest 199999999.99, all with the
    // largest share count.
    for (int i = 0; i < 50; ++i) {
        data->dsXML.append();
        data->dsXML.fieldByName("NRTITULO").setAsString("9999999999");
        data->dsXML.fieldByName("NMEMPRESA")
            .setAsString(QString::fromUtf8("COMPANHIA DE ÁGUAS E ESGOTOS DE RONDÔNIA - CAERD WW"));
        data->dsXML.fieldByName("QTACOES").setAsInteger(99999999);
        for (const char* field :
             {"VLNOMINAL", "VLSALDOANTERIOR", "VLINSCRICAO", "VLBAIXA", "VLSALDOATUAL"})
            data->dsXML.fieldByName(field).setAsFloat(i == 0 ? -999999999.99 : 199999999.99);
        data->dsXML.post();
    }
    data->FecharXML();
    ASSERT_TRUE(t.print());
    // A second page is needed to check that the company column title prints once on each page.
    ASSERT_GE(t.pages.pageCount(), 2);
    for (const report::TextFitProblem& problem : report::textFitProblems(t.pages))
        ADD_FAILURE() << problem.describe().toStdString();
    for (const report::TextOverlap& overlap : report::overlappingTexts(t.pages))
        ADD_FAILURE() << overlap.describe().toStdString();
    for (int page = 0; page < t.pages.pageCount(); ++page)
        EXPECT_EQ(t.pages.byItem(page, "lblEmpresa").size(), 1u) << page;
}
