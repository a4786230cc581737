/*
 * Runs annexes 26 and 27 over one fixed set of transfers. Annex 26 keeps the month's transfers to
 * entities of types 6, 7 and 9, optionally filtered by origin. Annex 27 keeps the month's
 * transfers whose sender is of type 1, optionally filtered by destination. Each case compares the
 * main dataset's rows, flattened and sorted by transfers(), against the expected lines, and then
 * checks the printed texts. A last test prints limit amounts and long texts across several pages
 * and fails once for each text that is cut or overlaps another.
 */
#include "annexes/in13/TDmAnexo26.h"
#include "annexes/in13/TDmAnexo27.h"
#include "report/core/LayoutCheck.h"
#include "tests/annexes/RegisterAnnexHarness.h"

#include <gtest/gtest.h>

using namespace qarvel;
using namespace qarvel::test::registers;

namespace {

// Transfers of March and April 2023 between the city hall (type 1), the chamber, a fund, an
// agency of type 5 and three companies of types 6, 7 and 9.
void writeTransfers(fixture::Scenario& s) {
    // The third argument is the entity type that the annexes filter on. The type-5 agency and the
    // chamber receive transfers but never show up in annex 26.
    s.entity(1, "PREFEITURA", 1);
    s.entity(2, "CAMARA", 2);
    s.entity(3, "FUNDO DE SAUDE", 3);
    s.entity(11, "COMPANHIA DE AGUAS", 6);
    s.entity(12, "EMPRESA DE URBANIZACAO", 7);
    s.entity(13, "COMPANHIA DE TRANSPORTES", 9);
    s.entity(14, "AUTARQUIA", 5);
    transfer(s, 1, 11, QDate(2023, 3, 5), "1500.00", "850001", "SUBVENCAO ECONOMICA");
    // A null document number prints as "-" in the expected rows.
    transfer(s, 1, 12, QDate(2023, 3, 31), "2500.50", nullptr, "AUMENTO DE CAPITAL");
    transfer(s, 3, 13, QDate(2023, 3, 15), "300.25", "000123", "REPASSE DO FUNDO");
    transfer(s, 1, 14, QDate(2023, 3, 10), "999.00", "850002", "CONVENIO DA AUTARQUIA");
    transfer(s, 1, 2, QDate(2023, 3, 20), "80000.00", nullptr, "DUODECIMO DE MARCO");
    transfer(s, 1, 11, QDate(2023, 4, 1), "777.00", "850003", "SUBVENCAO DE ABRIL");
    // A transfer sent by the chamber to the city hall. Annex 27 must ignore it because its sender
    // is not of type 1.
    transfer(s, 2, 1, QDate(2023, 3, 28), "100.00", nullptr, "DEVOLUCAO DO DUODECIMO");
}

// "ORGAO | NDOC | DATA | VALOR | NATUREZA" per row, sorted: no order is asked of the statement.
QStringList transfers(const annexes::AnnexModule& module) {
    // Moving through the rows changes the dataset's cursor, so the const dataset is cast to allow
    // first() and next().
    auto& rows = const_cast<dataset::Dataset&>(*module.mainDataset());
    QStringList lines;
    for (rows.first(); !rows.eof(); rows.next())
        lines << QStringList{rows.fieldByName("ORGAO").asString(),
                             rows.fieldByName("NDOC").asString(),
                             rows.fieldByName("DATA").asDate().toString("dd/MM/yyyy"),
                             rows.fieldByName("VALOR").asMoney().toCentsString(),
                             rows.fieldByName("NATUREZA").asString()}
                     .join(" | ");
    // Sorting makes the comparison independent of the order the statement returns.
    lines.sort();
    return lines;
}

TEST(Anexo26, TransfersOfTheMonthToCompaniesOfTypes679) {
    Harness h(writeTransfers);
    const QString aguas =
        "COMPANHIA DE AGUAS | 850001 | 05/03/2023 | 1500.00 | SUBVENCAO ECONOMICA";
    const QString urbanizacao =
        "EMPRESA DE URBANIZACAO | - | 31/03/2023 | 2500.50 | AUMENTO DE CAPITAL";
    const QString transportes =
        "COMPANHIA DE TRANSPORTES | 000123 | 15/03/2023 | 300.25 | REPASSE DO FUNDO";
    const struct {
        int month;
        const char* entity; // the origin
        QStringList rows;
    } cases[] = {
        {3, "", {aguas, transportes, urbanizacao}}, // every origin, the fund's too
        {3, "1", {aguas, urbanizacao}},
        {3, "3", {transportes}},
        {3, "2", {}},
        {4, "", {"COMPANHIA DE AGUAS | 850003 | 01/04/2023 | 777.00 | SUBVENCAO DE ABRIL"}},
        {0, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.month << " '" << c.entity << "'");
        auto module = h.module<annexes::TDmAnexo26>(c.month, c.entity);
        module->Imprimir();
        EXPECT_EQ(transfers(*module), c.rows);
    }
    auto march = h.module<annexes::TDmAnexo26>(3);
    march->Imprimir();
    // The total 4.300,75 is 1500.00 + 2500.50 + 300.25, the three March transfers to types 6, 7
    // and 9, including the fund's transfer.
    const QStringList texts = h.printedTexts();
    for (const char* text :
         {"RELAÇÃO DOS REPASSES DE QUALQUER NATUREZA EFETUADOS PELO PODER EXECUTIVO ÀS EMPRESAS "
          "PÚB. E SOC. DE ECONOMIA MISTA",
          "ANEXO TC-26", "Março/2023", "ORGÃO", "Nº DOCUMENTO ", "NATUREZA DO REPASSE",
          "COMPANHIA DE AGUAS", "-", "31/03/2023", "2.500,50", "TOTAL", "4.300,75"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
}

TEST(Anexo27, TransfersOfTheMonthReceivedFromTheExecutive) {
    Harness h(writeTransfers);
    const struct {
        int month;
        const char* entity; // the destination
        QStringList rows;
    } cases[] = {
        {3,
         "",
         {"PREFEITURA | - | 20/03/2023 | 80000.00 | DUODECIMO DE MARCO",
          "PREFEITURA | - | 31/03/2023 | 2500.50 | AUMENTO DE CAPITAL",
          "PREFEITURA | 850001 | 05/03/2023 | 1500.00 | SUBVENCAO ECONOMICA",
          "PREFEITURA | 850002 | 10/03/2023 | 999.00 | CONVENIO DA AUTARQUIA"}},
        {3, "2", {"PREFEITURA | - | 20/03/2023 | 80000.00 | DUODECIMO DE MARCO"}},
        {3, "13", {}}, // from the fund, which is not of type 1
        {3, "1", {}},  // the chamber's return: its sender is not of type 1
        {0, "", {}},
    };
    // Rows are checked per case: the empty destination takes every type-1 sender's March transfer,
    // and "2" keeps only the chamber's duodecimo.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.month << " '" << c.entity << "'");
        auto module = h.module<annexes::TDmAnexo27>(c.month, c.entity);
        module->Imprimir();
        EXPECT_EQ(transfers(*module), c.rows);
    }
    auto chamber = h.module<annexes::TDmAnexo27>(3, "2");
    // ENTIDADE_NOME is set so that the header prints the chamber's name, which is checked below.
    chamber->ENTIDADE_NOME = "CAMARA";
    chamber->Imprimir();
    const QStringList texts = h.printedTexts();
    for (const char* text :
         {"RELAÇÃO DOS REPASSES RECEBIDOS DO PODER EXECUTIVO", "ANEXO TC-27", "CAMARA",
          "Março/2023", "Nº DOCUMENTO ", "DUODECIMO DE MARCO", "80.000,00", "TOTAL"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    // The receiving annex's layout prints no ORGÃO heading, unlike annex 26.
    EXPECT_FALSE(texts.contains(QString::fromUtf8("ORGÃO")));
}

// The largest amounts, the longest names and natures, and enough transfers to fill pages.
TEST(TransferAnnexes, LimitValuesAndLongTextsFitTheirBoxes) {
    Harness h([](fixture::Scenario& s) {
        // Appends the phrase repeatedly until the text is long enough, then cuts it, giving
        // exactly 80 characters for names and 200 for natures.
        const auto longText = [](const char* start, int length) {
            QString text = QString::fromUtf8(start);
            while (text.size() < length)
                text += QStringLiteral(" TRANSFERÊNCIA FINANCEIRA");
            return text.left(length);
        };
        s.entity(1, longText("PREFEITURA MUNICIPAL DE", 80), 1);
        s.entity(11, longText("COMPANHIA DE ÁGUAS E ESGOTOS", 80), 6);
        transfer(s, 1, 11, QDate(2023, 12, 1), "9999999000.00", "9999999999999",
                 longText("SUBVENÇÃO ECONÔMICA", 200));
        // 70 more rows follow the large one, 71 in all, so each annex needs at least two pages.
        for (int k = 0; k < 70; ++k)
            transfer(s, 1, 11, QDate(2023, 12, 2), "10.00", "1",
                     longText("AUMENTO DE CAPITAL", 200));
    });
    // Both annexes are built lazily from one harness, so each prints into the pages that the
    // assertions below read.
    const std::function<std::unique_ptr<annexes::AnnexModule>()> modules[] = {
        [&h] { return h.module<annexes::TDmAnexo26>(12); },
        [&h] { return h.module<annexes::TDmAnexo27>(12); },
    };
    for (const auto& make : modules) {
        auto module = make();
        SCOPED_TRACE(module->declaration().module.toStdString());
        module->Imprimir();
        ASSERT_GE(h.pages.pageCount(), 2);
        for (const report::TextFitProblem& problem : report::textFitProblems(h.pages))
            ADD_FAILURE() << problem.describe().toStdString();
        for (const report::TextOverlap& overlap : report::overlappingTexts(h.pages))
            ADD_FAILURE() << overlap.describe().toStdString();
        // The column header, including "NATUREZA DO REPASSE", must repeat on every page, not only
        // on the first.
        for (int page = 0; page < h.pages.pageCount(); ++page)
            EXPECT_TRUE(h.pages.texts(page).contains("NATUREZA DO REPASSE")) << page + 1;
        EXPECT_TRUE(h.printedTexts().contains("9.999.999.000,00"));
        // The expected total is 9999999000.00 + 70 × 10.00 = 9999999700.00.
        EXPECT_TRUE(h.printedTexts().contains("9.999.999.700,00")) << "the total";
    }
}

} // namespace
