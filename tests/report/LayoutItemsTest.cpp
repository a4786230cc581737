/*
 * Checks how the layout engine places band items: a growing memo pushing lower items down, a memo
 * spanning several pages, a hidden region closing up its space, sub-reports linked to the master
 * row, event handlers changing texts and visibility, counters over hidden rows, and items reading
 * a second pipeline. Each test builds a layout with bareLayout, registers MemoryDataSource rows
 * under the pipeline names the bodies use, runs layOut and inspects the PageSet by page index and
 * item name. Positions are millimetres on the page, so the 10 mm margins add 10 to every band
 * offset, and byItem lists an item's primitives on a page in print order, which the tests index by
 * row.
 */
#include "report/core/Report.h"
#include "report/core/TextMeasure.h"
#include "tests/report/ReportBuilders.h"

#include <gtest/gtest.h>

using namespace qarvel::report;
using namespace qarvel::test;

namespace {

// Returns the item's primitive on that page only when it drew exactly one there; none or several
// give nullptr, so an ASSERT_NE against nullptr checks both presence and uniqueness.
const Primitive* only(const PageSet& pages, int page, const char* item) {
    const auto found = pages.byItem(page, QString::fromLatin1(item));
    return found.size() == 1 ? found[0] : nullptr;
}

// Uniform 10 mm margins make the body start at x=10 and y=10, which every expected coordinate
// below includes. The body reads the named pipeline, "dados" unless given, so each test must
// register its source under that same name.
ReportLayout bareLayout(std::vector<Band> bands, const QString& pipeline = "dados") {
    ReportLayout layout;
    layout.page.margins = QMarginsF(10, 10, 10, 10);
    layout.body.pipeline = pipeline;
    layout.body.bands = std::move(bands);
    layout.body.sortBands();
    return layout;
}

} // namespace

TEST(LayoutItems, StretchingMemoPushesWhatFollows) {
    Item memo;
    memo.kind = ItemKind::DataMemo;
    memo.name = QStringLiteral("detObs");
    memo.field = QStringLiteral("OBS");
    memo.stretch = true;
    // The memo is 40 mm wide and 4 mm tall, and stretch lets it grow to fit its text; the label at
    // y=5 lies below it and the one at x=50 lies beside it.
    memo.geometry = QRectF(0, 0, 40, 4);
    ReportLayout layout = bareLayout(
        {band(BandKind::Detail, QStringLiteral("bandDetail"), 10,
              {memo, label(QStringLiteral("detAfter"), QStringLiteral("fim"), QRectF(0, 5, 20, 4)),
               label(QStringLiteral("detBeside"), QStringLiteral("lado"), QRectF(50, 2, 20, 4))}),
         band(BandKind::Summary, QStringLiteral("bandSummary"), 5,
              {label(QStringLiteral("lblSummary"), QStringLiteral("resumo"),
                     QRectF(0, 0, 20, 4))})});
    MemoryDataSource source({QStringLiteral("OBS")});
    source.append({QStringLiteral("curta")});
    // The first row fits on one line, while the second wraps into several, so only the second
    // occurrence grows its band.
    source.append({QStringLiteral("Uma observação longa o bastante para ocupar várias linhas "
                                  "dentro de uma caixa estreita de quarenta milímetros.")});
    Report report;
    report.setLayout(layout);
    report.setPipeline(QStringLiteral("dados"), &source);
    const PageSet pages = report.layOut();

    // Line height of the default font, the step between wrapped memo lines.
    const double line = TextMeasure({FontStyle()}).lineHeight(0);
    const auto memoLines = pages.byItem(0, "detObs");
    // byItem returns the short row's single line first, so every primitive after it belongs to the
    // long row.
    const int longLines = int(memoLines.size()) - 1;
    ASSERT_GE(longLines, 3);
    // Growth is how far the wrapped text overruns the 4 mm box: with 3 lines of, say, 5 mm it is
    // 11 mm, and both the label below and the summary band move down by that much.
    const double growth = longLines * line - 4;
    const auto after = pages.byItem(0, "detAfter");
    const auto beside = pages.byItem(0, "detBeside");
    // Row one starts at the 10 mm margin, so its label at y=5 sits at 15; row two starts 10 mm
    // lower, at 20, because a one-line memo does not grow its band.
    EXPECT_DOUBLE_EQ(after[0]->rect.top(), 15);
    EXPECT_DOUBLE_EQ(after[1]->rect.top(), 20 + 5 + growth);
    // detBeside starts at x=50, right of the 40 mm memo, so it keeps its 2 mm offset: 20 + 2.
    EXPECT_DOUBLE_EQ(beside[1]->rect.top(), 22) << "items beside the memo stay";
    // The summary follows the grown detail band: its start at 20, plus the band's 10 mm, plus the
    // growth.
    EXPECT_DOUBLE_EQ(only(pages, 0, "lblSummary")->rect.top(), 20 + 10 + growth);
    // Wrapped lines stack from the band top at one line height each, beginning with i = 1.
    for (std::size_t i = 1; i < memoLines.size(); ++i)
        EXPECT_DOUBLE_EQ(memoLines[i]->rect.top(), 20 + (i - 1) * line);
}

// A long observation in the summary must continue on the next pages: no line lost, none printed
// past the bottom margin, and what follows the memo comes after its last line.
TEST(LayoutItems, MemoTallerThanAPageContinuesOnTheNextPages) {
    Item memo;
    memo.kind = ItemKind::Memo;
    memo.name = QStringLiteral("sumObs");
    memo.stretch = true;
    // The memo is 150 mm wide so each typed line prints as one line; 150 of them need more than
    // one page.
    memo.geometry = QRectF(0, 0, 150, 4);
    // Distinct numbered lines let the comparison below catch a line dropped or repeated at a page
    // break, as well as a change of order.
    QStringList typed;
    for (int i = 1; i <= 150; ++i)
        typed << QStringLiteral("linha %1").arg(i);
    memo.text = typed.join(QLatin1Char('\n'));
    ReportLayout layout = bareLayout(
        {band(BandKind::Detail, QStringLiteral("bandDetail"), 5,
              {dataText(QStringLiteral("detFicha"), QStringLiteral("FICHA"), QRectF(0, 0, 20, 4))}),
         band(BandKind::Summary, QStringLiteral("bandSummary"), 10,
              {memo,
               label(QStringLiteral("sumAfter"), QStringLiteral("fim"), QRectF(0, 5, 20, 4))})});
    MemoryDataSource source({QStringLiteral("FICHA")});
    // A single detail row, so the summary with its memo starts on the first page and must carry
    // over.
    source.append({1});
    Report report;
    report.setLayout(layout);
    report.setPipeline(QStringLiteral("dados"), &source);
    const PageSet pages = report.layOut();

    ASSERT_GE(pages.pageCount(), 2);
    // The lowest y the body may use, page height less the bottom margin; the 1e-6 slack below
    // absorbs floating-point rounding.
    const double bodyBottom = layout.page.pageSize().height() - layout.page.margins.bottom();
    QStringList printed;
    for (int page = 0; page < pages.pageCount(); ++page) {
        for (const Primitive* line : pages.byItem(page, QStringLiteral("sumObs"))) {
            printed << line->text;
            EXPECT_LE(line->rect.bottom(), bodyBottom + 1e-6) << line->text.toStdString();
        }
    }
    // Each page's lines, taken in page order, must rebuild the typed text exactly.
    EXPECT_EQ(printed, typed);
    const int last = pages.pageCount() - 1;
    const auto lastLines = pages.byItem(last, QStringLiteral("sumObs"));
    ASSERT_FALSE(lastLines.empty());
    // The label under the memo prints once, on the last page, at or below the memo's last line.
    const Primitive* after = only(pages, last, "sumAfter");
    ASSERT_NE(after, nullptr);
    EXPECT_GE(after->rect.top(), lastLines.back()->rect.bottom() - 1e-6);
}

TEST(LayoutItems, HiddenRegionLeavesNoTrace) {
    Item region;
    region.kind = ItemKind::Region;
    region.name = QStringLiteral("regInfo");
    // The region spans y 5 to 15 of the 20 mm band, between FICHA at 0 and VALOR at 16; with a 0.5
    // pen, a shown region also draws a frame primitive under its own name.
    region.geometry = QRectF(0, 5, 100, 10);
    region.penWidth = 0.5;
    region.children = {
        label(QStringLiteral("lblInfo"), QStringLiteral("INFO"), QRectF(2, 1, 30, 4))};
    ReportLayout layout = bareLayout({band(
        BandKind::Detail, QStringLiteral("bandDetail"), 20,
        {dataText(QStringLiteral("detFicha"), QStringLiteral("FICHA"), QRectF(0, 0, 20, 4)), region,
         dataText(QStringLiteral("detValor"), QStringLiteral("VALOR"), QRectF(0, 16, 20, 4),
                  QStringLiteral("#,0.00"))})});
    MemoryDataSource source({QStringLiteral("FICHA"), QStringLiteral("VALOR")});
    source.append({1, money("1")});
    source.append({2, money("2")});
    Report report;
    report.setLayout(layout);
    report.setPipeline(QStringLiteral("dados"), &source);
    // Runs before each detail row prints and sets the region's visibility from that row: hidden
    // for FICHA 1, shown for 2.
    report.events().onBeforePrint(QStringLiteral("bandDetail"), [](BandContext& context) {
        context.setItemVisible(QStringLiteral("regInfo"),
                               context.value(QStringLiteral("FICHA")).toInt() != 1);
    });
    const PageSet pages = report.layOut();

    // Row one prints no INFO; the values use the #,0.00 mask with comma decimals.
    EXPECT_EQ(pages.texts(0), QStringList({"1", "1,00", "2", "INFO", "2,00"}));
    const auto values = pages.byItem(0, "detValor");
    // Bands start at the 10 mm margin; the hidden region's 10 mm close up.
    EXPECT_DOUBLE_EQ(values[0]->rect.top(), 10 + 16 - 10);
    // Row two starts at 20, since row one's band shrank from 20 to 10 mm.
    EXPECT_DOUBLE_EQ(pages.byItem(0, "detFicha")[1]->rect.top(), 10 + 10);
    // The region shown in row two puts its label at band 20 + region 5 + label 1 = 26, and at left
    // margin 10 + child x 2 = 12.
    EXPECT_DOUBLE_EQ(only(pages, 0, "lblInfo")->rect.top(), 20 + 5 + 1);
    EXPECT_DOUBLE_EQ(only(pages, 0, "lblInfo")->rect.left(), 10 + 2);
    // Row two keeps its full layout: 20 + 16.
    EXPECT_DOUBLE_EQ(values[1]->rect.top(), 20 + 16);
    const auto frames = pages.byItem(0, "regInfo");
    ASSERT_EQ(frames.size(), 1u) << "only the shown region draws its frame";
    // The frame keeps the region's full geometry, moved by the margin and the band start: (0 + 10,
    // 5 + 20).
    EXPECT_EQ(frames[0]->rect, QRectF(10, 25, 100, 10));
}

TEST(LayoutItems, SubReportsInDetailAndSummaryBands) {
    ReportBody items;
    items.pipeline = QStringLiteral("itens");
    // The sub-report body lists ITEM and VALOR from the itens pipeline and sums VALOR in its
    // summary; ResetScope::Report restarts with each run of the sub-report, as the per-organ
    // totals 10,50 and 300,00 below show.
    items.bands = {
        band(BandKind::Detail, QStringLiteral("subDetail"), 5,
             {dataText(QStringLiteral("subItem"), QStringLiteral("ITEM"), QRectF(5, 0, 30, 4)),
              dataText(QStringLiteral("subValor"), QStringLiteral("VALOR"), QRectF(40, 0, 30, 4),
                       QStringLiteral("#,0.00"))}),
        band(BandKind::Summary, QStringLiteral("subSummary"), 5,
             {sumOf(QStringLiteral("subTotal"), QStringLiteral("VALOR"), ResetScope::Report,
                    QString(), QRectF(40, 0, 30, 4))})};
    items.sortBands();

    Item linked;
    linked.kind = ItemKind::SubReport;
    linked.name = QStringLiteral("subPorOrgao");
    linked.geometry = QRectF(10, 5, 150, 5);
    // With ORGAO as both master and detail field, each run shows only the itens rows whose ORGAO
    // equals the current orgaos row.
    linked.masterField = QStringLiteral("ORGAO");
    linked.detailField = QStringLiteral("ORGAO");
    linked.subReport = CopyPtr<ReportBody>(std::make_unique<ReportBody>(items));
    // The summary copy clears both fields, so it runs over every itens row once.
    Item all = linked;
    all.name = QStringLiteral("subTodos");
    all.geometry = QRectF(0, 5, 150, 5);
    all.masterField.clear();
    all.detailField.clear();

    ReportLayout layout = bareLayout(
        {band(BandKind::Detail, QStringLiteral("bandDetail"), 15,
              {dataText(QStringLiteral("detNome"), QStringLiteral("NOME"), QRectF(0, 0, 50, 4)),
               linked,
               label(QStringLiteral("detFim"), QStringLiteral("fim"), QRectF(0, 10, 20, 4))}),
         band(BandKind::Summary, QStringLiteral("bandSummary"), 15,
              {label(QStringLiteral("lblTodos"), QStringLiteral("TODOS"), QRectF(0, 0, 50, 4)), all,
               label(QStringLiteral("lblFim"), QStringLiteral("FIM"), QRectF(0, 10, 20, 4))})},
        QStringLiteral("orgaos"));

    MemoryDataSource orgaos({QStringLiteral("ORGAO"), QStringLiteral("NOME")});
    orgaos.append({QStringLiteral("01"), QStringLiteral("Câmara")});
    orgaos.append({QStringLiteral("02"), QStringLiteral("Prefeitura")});
    orgaos.append({QStringLiteral("03"), QStringLiteral("Fundo")});
    // Items are out of organ order, with 02 before 01, yet each organ gets only its own rows,
    // while the unlinked copy keeps source order: Pessoal, Diárias, Obras.
    MemoryDataSource itens(
        {QStringLiteral("ORGAO"), QStringLiteral("ITEM"), QStringLiteral("VALOR")});
    itens.append({QStringLiteral("02"), QStringLiteral("Pessoal"), money("100")});
    itens.append({QStringLiteral("01"), QStringLiteral("Diárias"), money("10.5")});
    itens.append({QStringLiteral("02"), QStringLiteral("Obras"), money("200")});

    Report report;
    report.setLayout(layout);
    report.setPipeline(QStringLiteral("orgaos"), &orgaos);
    report.setPipeline(QStringLiteral("itens"), &itens);
    const PageSet pages = report.layOut();

    EXPECT_EQ(pages.texts(0), QStringList({"Câmara",     "Diárias", "10,50",  "10,50",   "fim", //
                                           "Prefeitura", "Pessoal", "100,00", "Obras",   "200,00",
                                           "300,00",     "fim",     "Fundo",  "fim", //
                                           "TODOS",      "Pessoal", "100,00", "Diárias", "10,50",
                                           "Obras",      "200,00",  "310,50", "FIM"}));
    // Câmara: 5 mm of band, one row and the sub-report's summary, then the 5 mm after it.
    const auto fim = pages.byItem(0, "detFim");
    EXPECT_DOUBLE_EQ(fim[0]->rect.top(), 10 + 5 + 10);
    // Sub-report items are offset by the page margin 10, the sub-report's x 10 and the item's x 5.
    EXPECT_DOUBLE_EQ(pages.byItem(0, "subItem")[0]->rect.left(), 10 + 10 + 5);
    // The sub-report sits 5 mm into the band, so its first row starts at 15.
    EXPECT_DOUBLE_EQ(pages.byItem(0, "subItem")[0]->rect.top(), 10 + 5);
    // Prefeitura starts after Câmara's 20 mm; the empty sub-report of Fundo takes no room.
    EXPECT_DOUBLE_EQ(pages.byItem(0, "detNome")[1]->rect.top(), 30);
    // Prefeitura has two rows and a summary, 15 mm in all, so detFim lands at 30 + 5 + 15 = 50 and
    // the band grows from 15 to 25 mm.
    EXPECT_DOUBLE_EQ(fim[1]->rect.top(), 30 + 5 + 15);
    // Fundo starts at 30 + 25 = 55; with no items its sub-report drops its 5 mm, putting detFim at
    // 55 + 10 − 5 = 60.
    EXPECT_DOUBLE_EQ(pages.byItem(0, "detNome")[2]->rect.top(), 55);
    EXPECT_DOUBLE_EQ(fim[2]->rect.top(), 60);
}

TEST(LayoutItems, HandlersReplaceTextsAndBandChangesLast) {
    // lblTipo starts as "?"; detValor's mask has a second section for negative values.
    ReportLayout layout = bareLayout(
        {band(BandKind::Detail, QStringLiteral("bandDetail"), 5,
              {label(QStringLiteral("lblTipo"), QStringLiteral("?"), QRectF(0, 0, 20, 4)),
               dataText(QStringLiteral("detValor"), QStringLiteral("VALOR"), QRectF(30, 0, 30, 4),
                        QStringLiteral("#,0.00;-#,0.00"))})});
    MemoryDataSource source({QStringLiteral("VALOR")});
    source.append({money("5")});
    // A null QVariant, which the before-print handler detects with isValid and which formats to
    // empty text.
    source.append({QVariant()});
    source.append({money("-7")});
    Report report;
    report.setLayout(layout);
    report.setPipeline(QStringLiteral("dados"), &source);
    // As Annex 05 prints "0,00" where a lookup found nothing.
    report.events().onGetText(QStringLiteral("detValor"), [](QString& text, const PrintContext&) {
        if (text.isEmpty())
            text = QStringLiteral("0,00");
    });
    // A label's text set before one band prints stays until set again.
    report.events().onBeforePrint(QStringLiteral("bandDetail"), [](BandContext& context) {
        if (!context.value(QStringLiteral("VALOR")).isValid())
            context.setItemText(QStringLiteral("lblTipo"), QStringLiteral("vazio"));
    });
    const PageSet pages = report.layOut();
    // Row one keeps "?", row two gets "vazio" and "0,00" from the handlers, and row three still
    // shows "vazio" because nothing resets it, with "-7,00" from the negative section.
    EXPECT_EQ(pages.texts(0), QStringList({"?", "5,00", "vazio", "0,00", "vazio", "-7,00"}));
}

TEST(LayoutItems, HiddenBandStillCountsItsRows) {
    Item count;
    count.kind = ItemKind::Variable;
    count.name = QStringLiteral("varCount");
    // Count in the summary counts detail rows; the sum beside it adds VALOR over the report.
    count.calc = VariableCalc::Count;
    count.geometry = QRectF(0, 0, 20, 4);
    ReportLayout layout = bareLayout(
        {band(BandKind::Detail, QStringLiteral("bandDetail"), 5,
              {dataText(QStringLiteral("detValor"), QStringLiteral("VALOR"), QRectF(0, 0, 20, 4))}),
         band(BandKind::Summary, QStringLiteral("bandSummary"), 5,
              {count, sumOf(QStringLiteral("varSum"), QStringLiteral("VALOR"), ResetScope::Report,
                            QString(), QRectF(30, 0, 30, 4))})});
    MemoryDataSource source({QStringLiteral("VALOR")});
    for (int i = 1; i <= 4; ++i)
        source.append({money(QByteArray::number(i).constData())});
    Report report;
    report.setLayout(layout);
    report.setPipeline(QStringLiteral("dados"), &source);
    // Hides each detail row whose VALOR is 2,00 or less, so rows 1 and 2 never print.
    report.events().onBeforePrint(QStringLiteral("bandDetail"), [](BandContext& context) {
        context.setBandVisible(
            context.value(QStringLiteral("VALOR")).value<qarvel::format::Money>() >
            qarvel::format::Money::fromCents(200));
    });
    const PageSet pages = report.layOut();
    // Only 3 and 4 print, yet the count is 4 and the sum is 1+2+3+4 = 10,00: hidden rows still
    // feed both.
    EXPECT_EQ(pages.texts(0), QStringList({"3", "4", "4", "10,00"}));
    // Hidden rows take no space: two 5 mm rows from 10 put the summary at 20.
    EXPECT_DOUBLE_EQ(pages.byItem(0, "varCount")[0]->rect.top(), 20);
}

TEST(LayoutItems, ItemsInTheBandsPipelineOrAnotherOne) {
    Item signature = dataText(QStringLiteral("NOME_ESQUERDA"), QStringLiteral("NOME_ESQUERDA"),
                              QRectF(0, 5, 50, 4));
    // This item reads the assinatura pipeline instead of the band's dados.
    signature.pipeline = QStringLiteral("assinatura");
    ReportLayout layout =
        bareLayout({band(BandKind::Summary, QStringLiteral("bandSummary"), 10,
                         {systemVariable(QStringLiteral("sysData"), SystemVariableKind::PrintDate,
                                         QRectF(0, 0, 30, 4)),
                          signature})});
    MemoryDataSource rows({QStringLiteral("X")});
    rows.append({1});
    MemoryDataSource signatures({QStringLiteral("NOME_ESQUERDA")});
    signatures.append({QStringLiteral("Ana")});
    signatures.append({QStringLiteral("Bia")});
    signatures.first();
    signatures.next(); // the module leaves the pipeline on the entity's row
    Report report;
    report.setLayout(layout);
    report.setPipeline(QStringLiteral("dados"), &rows);
    report.setPipeline(QStringLiteral("assinatura"), &signatures);
    // A fixed print time makes the PrintDate text predictable.
    report.setPrintTime(QDateTime(QDate(2023, 3, 31), QTime(10, 0)));
    const PageSet pages = report.layOut();
    // The signature comes from the row the pipeline was left on, Bia, not from its first row, so
    // layout reads it without rewinding.
    EXPECT_EQ(pages.texts(0), QStringList({"31/03/2023", "Bia"}));
}
