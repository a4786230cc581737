/*
 * Drives the councillors' register and the Annex 21 printout through one shared fixture. Register
 * writes a scenario database and, when asked, a packet of councillor rows to the register's path.
 * It then builds datasets with the register's fields, month requests and a ModuleContext whose
 * hook fixes the print time and captures the printed pages instead of showing them. Register tests
 * open the file into a dataset, edit it, call confirm, deleteCurrent or duplicateCurrent, and
 * reopen the file into a fresh dataset to see what was written. Annex tests call print and read
 * the captured pages by item name through texts, or the module's row count through csvRows.
 */
#include "annexes/common/TDmCadastros.h"
#include "annexes/in13/CouncillorsPrinting.h"
#include "annexes/in13/CouncillorsRegister.h"
#include "annexes/in13/TDmAnexo21.h"
#include "data/RunContext.h"
#include "data/error/Errors.h"
#include "report/core/LayoutCheck.h"
#include "tests/annexes/RegisterPackets.h"
#include "tests/support/DataModules.h"
#include "tests/support/ToolOutput.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace qarvel;
using test::CouncillorRow;

namespace {

// The chamber's client row with its signatories, and the councillors' register of the test.
struct Register : test::DataModules {
    // Builds one client for 2023 with two entities. The CADCLI signatory columns set here are the
    // names and offices HeaderAndSignatures expects on the signature lines. The connection is
    // opened only after the scenario is written, and Mexer and CidadeCli give the year and the
    // city printed in the header.
    Register() {
        // Printing is what these tests look at; publishing is answered where it matters.
        ui.answer(data::question::Publish, data::MessageButton::No);
        test.write([](fixture::Scenario& s) {
            s.client(2023, "Porto Velho", "RO", "CAMARA MUNICIPAL DE PORTO VELHO");
            s.entity(1, "PREFEITURA", 1);
            s.entity(2, "CAMARA MUNICIPAL", 2);
            s.rows().execute("UPDATE CADCLI SET CONN = 'JOAO CONTADOR', CON = 'CONTADOR', "
                             "PREN = 'MARIA PRESIDENTE', PRE = 'PRESIDENTE DA CAMARA'");
        });
        dm.Conexao.open();
        dmTce.Mexer = "2023";
        dmTce.CidadeCli = "Porto Velho";
    }

    // The file name comes from the configuration; the missing-file test expects it to contain
    // VEREADOR_RO.XML, the client's state being RO.
    QString path() const { return annexes::CouncillorsRegister::filePath(test.configuration()); }
    // Replaces the whole file with a packet of the given rows. As the deletion test reads them
    // back, each row holds the movement date second, the reference date third, and the monthly,
    // extraordinary and total amounts last.
    void write(const std::vector<CouncillorRow>& rows) const {
        test::writeFile(path(), test::councillorsPacket(rows).toUtf8());
    }

    // A dataset with the register's fields, as the window's module holds it.
    std::unique_ptr<dataset::Dataset> cds() const {
        auto rows = std::make_unique<dataset::Dataset>("CdsVereador");
        for (const dataset::FieldDef& def : annexes::TDmCadastros::vereadorFields())
            rows->addField(def);
        return rows;
    }

    // Month 0 stands for no month: MesDescr and the box text stay empty and the annex lists every
    // row. For month 3 the box text is "03 - " followed by monthNames()[2], the number padded to
    // two digits and the list indexed from zero.
    annexes::CouncillorsRequest request(int month) const {
        annexes::CouncillorsRequest r;
        r.Tag = month;
        r.MesDescr = month > 0 ? data::RunContext::monthNames().value(month - 1) : QString();
        r.year = "2023";
        r.monthBoxText = month > 0 ? QString("%1 - %2")
                                         .arg(month, 2, 10, QChar('0'))
                                         .arg(data::RunContext::monthNames().value(month - 1))
                                   : QString();
        return r;
    }

    // Prints Annex 21 for the request as the window's print button does.
    annexes::RunResult print(const annexes::CouncillorsRequest& request) {
        // The callback stores the main dataset's record count in csvRows, which starts at -1, so a
        // run that never calls it can be told apart.
        return annexes::printCouncillorsAnnex(context, request, [this](annexes::AnnexModule& m) {
            csvRows = m.mainDataset()->recordCount();
        });
    }

    // Collects the text of every primitive printed for the item, page by page in order. A detail
    // field gives one entry per row, a summary gives one per printed total, and an item never
    // printed gives an empty list.
    QStringList texts(const char* item) const {
        QStringList out;
        for (int page = 0; page < pages.pageCount(); ++page)
            for (const report::Primitive* p : pages.byItem(page, item))
                out << p->text;
        return out;
    }

    format::Formatter formatter;
    report::PageSet pages;
    int csvRows = -1;
    // The hook runs on each report. The fixed print time makes the dated line repeatable, giving
    // the weekday and date the header test expects. The presenter copies the printed pages into
    // pages, replacing those of the previous print.
    annexes::ModuleContext context{
        dm, dmTce, ui, formatter, [this](report::Report& report) {
            report.setPrintTime(QDateTime(QDate(2023, 4, 14), QTime(9, 0)));
            report.setScreenPresenter(
                [this](report::Report&, const report::PageSet& printed) { pages = printed; });
        }};
};

QString field(dataset::Dataset& rows, const char* name) {
    return rows.fieldByName(name).asString();
}

} // namespace

// What the user types is stored as the file keeps it: codes and CPF in digits, names in plain
// characters, amounts with a point and two decimals, the total their sum.
TEST(CouncillorsRegister, ConfirmNormalisesWhatWasTyped) {
    // Each case runs on a fresh Register, so the file does not exist yet and confirm writes it
    // with one row. Traced third case: "12.500,00" and "1.234,5", with points as thousands and the
    // comma as decimal, give 12500.00 and 1234.50, total 13734.50. In " 12.345 " the single point
    // is the decimal point after trimming, and 12.345 rounds to 12.35. Blank input stores 0.00.
    const struct {
        const char* monthly;
        const char* extra;
        const char* storedMonthly;
        const char* storedExtra;
        const char* total;
    } cases[] = {
        {"1500", "", "1500.00", "0.00", "1500.00"},
        {"1500,5", "200.75", "1500.50", "200.75", "1701.25"},
        {"12.500,00", "1.234,5", "12500.00", "1234.50", "13734.50"},
        {" 12.345 ", "0", "12.35", "0.00", "12.35"},
        {"-10", "5", "-10.00", "5.00", "-5.00"},
        {"", "  ", "0.00", "0.00", "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.monthly);
        Register r;
        annexes::CouncillorsRegister reg(r.path());
        auto cds = r.cds();
        reg.open(*cds);
        EXPECT_FALSE(QFileInfo::exists(r.path())); // first use: nothing written yet
        cds->append();
        // The entity code keeps its digits only, "2-A" becoming "2", and the CPF loses its points
        // and dash.
        cds->fieldByName("subCodigoEntidade").setAsString("2-A");
        cds->fieldByName("subMesAnoReferencia").setAsDate(QDate(2023, 3, 31));
        // Accents are dropped and & becomes "e" in the stored name.
        cds->fieldByName("subNomeVereador")
            .setAsString(QString::fromUtf8("José da Conceição & Cia"));
        cds->fieldByName("subCPF").setAsString("111.222.333-44");
        cds->fieldByName("subMensal").setAsString(c.monthly);
        cds->fieldByName("subExtraordinario").setAsString(c.extra);
        cds->post();
        // confirm normalises, writes the file and reloads cds, which is why cds shows the computed
        // total at the end.
        reg.confirm(*cds);

        ASSERT_TRUE(QFileInfo::exists(r.path()));
        auto saved = r.cds();
        // Reading the file into a second dataset checks what is on disk, not what cds holds.
        reg.open(*saved);
        ASSERT_EQ(saved->recordCount(), 1);
        EXPECT_EQ(field(*saved, "subCodigoEntidade"), "2");
        EXPECT_EQ(field(*saved, "subNomeVereador"), "Jose da Conceicao e Cia");
        EXPECT_EQ(field(*saved, "subCPF"), "11122233344");
        EXPECT_EQ(saved->fieldByName("subMesAnoReferencia").asDate(), QDate(2023, 3, 31));
        EXPECT_EQ(field(*saved, "subMensal"), c.storedMonthly);
        EXPECT_EQ(field(*saved, "subExtraordinario"), c.storedExtra);
        EXPECT_EQ(field(*saved, "subTotal"), c.total);
        EXPECT_EQ(field(*cds, "subTotal"), c.total); // the register was read again
    }
}

TEST(CouncillorsRegister, AnAmountThatIsNotANumberStopsConfirmBeforeAnythingIsWritten) {
    Register r;
    // One stored row for ANA, so the error can name the councillor whose amount is refused.
    r.write({{"2", "20230331", "20230331", "ANA", "1", "100.00", "0.00", "100.00"}});
    // The bytes before any confirm; every refused confirm must leave them identical.
    const QByteArray before = test::readFile(r.path());
    annexes::CouncillorsRegister reg(r.path());
    auto cds = r.cds();
    reg.open(*cds);
    // Each value breaks the number pattern differently: a thousands group of two digits, one of
    // four, a letter, two commas. The same row is edited each time, so only the latest typed value
    // is in cds when confirm runs.
    for (const char* typed : {"1.23,4", "12.3456,00", "12a", "1,2,3"}) {
        cds->first();
        cds->edit();
        cds->fieldByName("subExtraordinario").setAsString(typed);
        cds->post();
        try {
            reg.confirm(*cds);
            ADD_FAILURE() << typed << " was accepted";
        } catch (const data::AppError& error) {
            EXPECT_EQ(error.text(),
                      QString::fromUtf8("O valor \"%1\" de Subsídio Extraordinário de ANA não é um "
                                        "número. Digite o valor como 12.500,00 ou 12500,00.")
                          .arg(typed));
        }
        EXPECT_EQ(test::readFile(r.path()), before) << typed;
    }
    // A refused confirm leaves no backup either, unlike a deletion, which keeps the previous file
    // as .BAK.
    EXPECT_FALSE(QFileInfo::exists(r.path() + ".BAK"));
}

TEST(CouncillorsRegister, RowsWhereNothingWasTypedAreLeftOut) {
    Register r;
    annexes::CouncillorsRegister reg(r.path());
    auto cds = r.cds();
    reg.open(*cds);
    // The first appended row is posted with nothing typed. Only the second, with a name, survives
    // confirm, and its empty monthly amount is stored as 0.00.
    cds->append();
    cds->post();
    cds->append();
    cds->fieldByName("subNomeVereador").setAsString("ANA");
    cds->post();
    reg.confirm(*cds);
    EXPECT_EQ(cds->recordCount(), 1);
    EXPECT_EQ(field(*cds, "subNomeVereador"), "ANA");
    EXPECT_EQ(field(*cds, "subMensal"), "0.00");
}

TEST(CouncillorsRegister, DeletingARowKeepsTheOthersWithTheirMonthsAndAmounts) {
    Register r;
    // ANA's monthly 1.5 is not in the two-decimal form the register writes, so the rewrite after
    // deletion can be seen to leave untouched rows as stored. CAIO's movement and reference dates
    // differ, so each can be checked in its own column.
    r.write({{"2", "20230331", "20230331", "ANA", "1", "1.5", "0.00", "1.5"},
             {"2", "20230430", "20230430", "BIA", "2", "200.00", "0.00", "200.00"},
             {"2", "20220331", "20220228", "CAIO", "3", "300.00", "10.00", "310.00"}});
    annexes::CouncillorsRegister reg(r.path());
    auto cds = r.cds();
    reg.open(*cds);
    // Record numbers start at 1: 2 selects BIA, the row that is gone afterwards.
    cds->setRecNo(2);
    reg.deleteCurrent(*cds);

    auto saved = r.cds();
    reg.open(*saved);
    ASSERT_EQ(saved->recordCount(), 2);
    EXPECT_EQ(field(*saved, "subNomeVereador"), "ANA");
    EXPECT_EQ(saved->fieldByName("subMesAnoReferencia").asDate(), QDate(2023, 3, 31));
    EXPECT_EQ(field(*saved, "subMensal"), "1.5"); // stored amounts are copied as they are
    saved->next();
    EXPECT_EQ(field(*saved, "subNomeVereador"), "CAIO");
    EXPECT_EQ(saved->fieldByName("subMesAnoReferencia").asDate(), QDate(2022, 2, 28));
    EXPECT_EQ(saved->fieldByName("subMesAnoMovimento").asDate(), QDate(2022, 3, 31));
    EXPECT_EQ(field(*saved, "subTotal"), "310.00");
    // The file before the deletion is kept beside it.
    auto backup = r.cds();
    // A second register opened on the .BAK path reads the backup in the same format as the main
    // file.
    annexes::CouncillorsRegister(r.path() + ".BAK").open(*backup);
    EXPECT_EQ(backup->recordCount(), 3);
}

TEST(CouncillorsRegister, DuplicateAppendsACopyAndWritesTheRegister) {
    Register r;
    r.write({{"2", "20230331", "20230331", "ANA", "1", "100.00", "5.00", "105.00"}});
    annexes::CouncillorsRegister reg(r.path());
    auto cds = r.cds();
    reg.open(*cds);
    // duplicateCurrent writes the file itself; no confirm runs before the file is reopened.
    reg.duplicateCurrent(*cds);
    auto saved = r.cds();
    reg.open(*saved);
    ASSERT_EQ(saved->recordCount(), 2);
    saved->last();
    EXPECT_EQ(field(*saved, "subNomeVereador"), "ANA");
    EXPECT_EQ(saved->fieldByName("subMesAnoReferencia").asDate(), QDate(2023, 3, 31));
    EXPECT_EQ(field(*saved, "subTotal"), "105.00");
}

// March lists the rows whose reference date falls in March of any year in the file, their
// stored amounts read as numbers and printed with the Brazilian separators.
TEST(Anexo21, MarchListsTheRowsOfMarchOfAnyYear) {
    Register r;
    // March is picked by the reference date, the third value. DANI has none and BIA's is April, so
    // ANA, CAIO (2022) and EVA (2021) print. CAIO's empty extraordinary amount prints 0,00, and
    // 1234.5 prints 1.234,50. The monthly total is 1500 + 1234.5 - 10 = 2724.50. The total column
    // is summed as stored: 1500 + 1234.5 + 2499990 = 2502724.50.
    r.write({{"2", "20230331", "20230331", "ANA", "1", "1500.00", "0.00", "1500.00"},
             {"2", "20230430", "20230430", "BIA", "2", "200.00", "0.00", "200.00"},
             {"2", "20220331", "20220331", "CAIO", "3", "1234.5", "", "1234.5"},
             {"2", "20230331", "", "DANI", "4", "9.00", "0.00", "9.00"},
             {"2", "20230331", "20210315", "EVA", "5", "-10.00", "2500000.00", "2499990.00"}});
    ASSERT_EQ(r.print(r.request(3)), annexes::RunResult::Printed) << r.ui.transcript().join('\n');
    // csvRows is the module dataset's count, so the month filter applies to the data and not only
    // to the printed band.
    EXPECT_EQ(r.csvRows, 3);
    EXPECT_EQ(r.texts("ppDBMemo2"), (QStringList{"ANA", "CAIO", "EVA"}));
    EXPECT_EQ(r.texts("ppDBText2"), (QStringList{"31/03/2023", "31/03/2022", "15/03/2021"}));
    EXPECT_EQ(r.texts("ppVariable1"), (QStringList{"1.500,00", "1.234,50", "-10,00"}));
    EXPECT_EQ(r.texts("ppVariable2"), (QStringList{"0,00", "0,00", "2.500.000,00"}));
    EXPECT_EQ(r.texts("ppVariable3"), (QStringList{"1.500,00", "1.234,50", "2.499.990,00"}));
    EXPECT_EQ(r.texts("varMensal"), QStringList{"2.724,50"});
    EXPECT_EQ(r.texts("varExtraordinario"), QStringList{"2.500.000,00"});
    EXPECT_EQ(r.texts("varTotal"), QStringList{"2.502.724,50"});

    // Without a month every row prints.
    ASSERT_EQ(r.print(r.request(0)), annexes::RunResult::Printed);
    // DANI, without a reference date, is counted too when no month is asked.
    EXPECT_EQ(r.csvRows, 5);
}

TEST(Anexo21, HeaderAndSignatures) {
    Register r;
    r.write({{"2", "20230331", "20230331", "ANA", "1", "1.00", "0.00", "1.00"}});
    const struct {
        const char* entity;
        const char* entityName;
        const char* group;
        const char* ordinator;
        const char* name;
        QStringList signatures; // nome1, cargo1, nome2, cargo2, ordinator, its office
        // Whether the ordinator's signature line is drawn on the last page.
        bool ordinatorLine;
    } cases[] = {
        {"",
         "",
         "",
         "ANA ORDENADORA",
         "CAMARA MUNICIPAL DE PORTO VELHO",
         {"JOAO CONTADOR", "CONTADOR", "MARIA PRESIDENTE", "PRESIDENTE DA CAMARA", "ANA ORDENADORA",
          "ORDENADORA"},
         true},
        {"",
         "",
         "CONVENIOS",
         "",
         "CONVENIOS",
         {"JOAO CONTADOR", "CONTADOR", "MARIA PRESIDENTE", "PRESIDENTE DA CAMARA", "", ""},
         false},
        // With an entity the signature document's row of the entity signs; there is none here.
        {"2",
         "CAMARA MUNICIPAL",
         "CONVENIOS",
         "ANA ORDENADORA",
         "CAMARA MUNICIPAL",
         {"", "", "", "", "", ""},
         false},
    };
    // Every case prints March 2023; what changes is the name heading the report. It is the client
    // name when neither entity nor group is given, the group when only a group is given, and the
    // entity name when an entity is given.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        annexes::CouncillorsRequest request = r.request(3);
        request.ENTIDADE = c.entity;
        request.ENTIDADENOME = c.entityName;
        request.LGRUPO = c.group;
        request.VarOrdenaDespesaNome = c.ordinator;
        // The office is set only with a name, so an empty ordinator also leaves its office blank.
        request.VarOrdenaDespesaCargo = *c.ordinator ? "ORDENADORA" : "";
        ASSERT_EQ(r.print(request), annexes::RunResult::Printed);
        EXPECT_EQ(r.texts("Nome"), QStringList{c.name});
        EXPECT_EQ(r.texts("MesRef"), QStringList{QString::fromUtf8("Março/2023")});
        EXPECT_EQ(r.texts("cidade"), QStringList{"Porto Velho"});
        EXPECT_EQ(r.texts("nomedata"),
                  QStringList{QString::fromUtf8("sexta-feira, 14 de abril de 2023")});
        QStringList signatures;
        for (const char* item :
             {"nome1", "cargo1", "nome2", "cargo2", "pplbNomeOrdenador", "pplbCargoOrdenador"}) {
            const QStringList printed = r.texts(item);
            // An item that did not print counts as an empty string, keeping six entries for the
            // comparison.
            signatures << (printed.isEmpty() ? QString() : printed.first());
        }
        EXPECT_EQ(signatures, c.signatures);
        bool line = false;
        // Only the last page is searched, where the signatures are expected.
        for (const report::Primitive& p : r.pages.pages.back().primitives)
            line = line || p.item == "pplbLinhaOrdenador";
        EXPECT_EQ(line, c.ordinatorLine);
    }
}

TEST(Anexo21, AMissingOrDamagedFilePrintsNothingAndSaysWhy) {
    Register r;
    // With no file the print stops with a message and, as checked below, does not create the file.
    EXPECT_EQ(r.print(r.request(3)), annexes::RunResult::NotPrinted);
    EXPECT_EQ(r.ui.messages().back().text,
              annexes::CouncillorsRegister::missingFileMessage(r.path()));
    EXPECT_TRUE(r.ui.messages().back().text.contains("VEREADOR_RO.XML"));
    EXPECT_FALSE(QFileInfo::exists(r.path()));

    // An amount edited by hand that is not a number would print an empty column.
    r.write({{"2", "20230331", "20230331", "ANA", "1", "mil", "0.00", "1000.00"}});
    // The monthly "mil" is refused although the stored total 1000.00 is a valid number. The error
    // must name both the file path and the quoted value.
    try {
        r.print(r.request(3));
        ADD_FAILURE() << "printed";
    } catch (const data::AppError& error) {
        EXPECT_TRUE(error.text().contains(r.path())) << error.text().toStdString();
        EXPECT_TRUE(error.text().contains("\"mil\"")) << error.text().toStdString();
    }

    // A packet cut off inside its metadata; after the failed read the bytes on disk are compared
    // with what was written.
    test::writeFile(r.path(), "<DATAPACKET><METADATA><FIELDS>");
    try {
        r.print(r.request(3));
        ADD_FAILURE() << "printed";
    } catch (const data::AppError& error) {
        EXPECT_TRUE(error.text().contains(r.path())) << error.text().toStdString();
        EXPECT_TRUE(error.text().contains(QString::fromUtf8("não foi alterado")));
    }
    EXPECT_EQ(test::readFile(r.path()), "<DATAPACKET><METADATA><FIELDS>");
}

// The published file is the month that was printed, not the whole register.
TEST(Anexo21, PublishesTheMonthItPrinted) {
    Register r;
    r.write({{"2", "20230331", "20230331", "ANA MARCO", "1", "100.00", "0.00", "100.00"},
             {"2", "20230430", "20230430", "BIA ABRIL", "2", "200.00", "0.00", "200.00"}});
    // Answering Yes to the publish question makes the result Published and adds one row to
    // TAB_TRANSP_WEB.
    r.ui.answer(data::question::Publish, data::MessageButton::Yes);
    ASSERT_EQ(r.print(r.request(3)), annexes::RunResult::Published) << r.ui.transcript().join('\n');
    const fb::ResultSet rows = r.dm.Conexao.select("SELECT * FROM TAB_TRANSP_WEB");
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.value(0, "CODIGOREL").toString(), "21_IN13");
    // The period is the printed month in two digits, and the same two digits end the PDF's name
    // under ANEXOS/2023.
    EXPECT_EQ(rows.value(0, "PERIODO").toString(), "03");
    EXPECT_EQ(rows.value(0, "RELATORIO").toString(),
              QString::fromUtf8("Anexo 21 - Quadro Demonstrativo dos Subsídios dos Vereadores"));
    const QString pdf = r.test.root() + "ANEXOS/2023/ANEXO_21_IN13_03.PDF";
    const QString text = test::pdfText(pdf);
    EXPECT_TRUE(text.contains("ANA MARCO")) << text.toStdString();
    EXPECT_FALSE(text.contains("BIA ABRIL")) << text.toStdString();
}

// Values up to 9.999.999.999,99 and names of 80 characters fit their boxes on every page, and
// the column titles come back on each page.
TEST(Anexo21, TheLayoutHoldsTheLargestValuesAndLongestNames) {
    Register r;
    std::vector<CouncillorRow> rows;
    // 70 rows with 80-character names force a second page. The first row carries the most negative
    // amounts and the others the largest positive ones, so both extremes of the column widths are
    // printed.
    for (int i = 0; i < 70; ++i)
        rows.push_back({"2", "20230331", "20230331",
                        QString("VEREADOR %1 ").arg(i).leftJustified(80, u'X'), "12345678901",
                        i == 0 ? "-999999999.99" : "99999999.99", "99999999.99",
                        i == 0 ? "-899999999.99" : "199999999.98"});
    r.write(rows);
    ASSERT_EQ(r.print(r.request(3)), annexes::RunResult::Printed);
    // Without a second page the repeated column titles could not be checked.
    ASSERT_GE(r.pages.pageCount(), 2);
    for (const report::TextFitProblem& problem : report::textFitProblems(r.pages))
        ADD_FAILURE() << problem.describe().toStdString();
    for (const report::TextOverlap& overlap : report::overlappingTexts(r.pages))
        ADD_FAILURE() << overlap.describe().toStdString();
    // The column title item must appear exactly once on every page.
    for (int page = 0; page < r.pages.pageCount(); ++page)
        EXPECT_EQ(r.pages.byItem(page, "lblNomeVereador").size(), 1u) << page;
    // -899.999.999,99 + 69 x 199.999.999,98, to the cent.
    EXPECT_EQ(r.texts("varTotal"), QStringList{"12.899.999.998,63"});
}
