// Lays out a 10 000-row report with two group levels and three sums per group and writes it to
// PDF; then draws the same strings at the same places into a PDF with a bare painter loop.
// Prints both times and their ratio (engine / bare loop).
#include "bench/BenchTable.h"
#include "data/format/Money.h"
#include "report/core/MemoryDataSource.h"
#include "report/core/PageRenderer.h"
#include "report/core/Report.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace qarvel::report;
using qarvel::format::Money;

namespace {

// One format string shared by every money column and every sum, so detail lines and totals print
// alike.
constexpr const char* kMoney = "#,0.00;-#,0.00";
// Index i places both the detail column and its sums at x = 150 + 35 * i (150, 185, 220), so each
// total sits under its column.
const char* const kColumns[] = {"DOTACAO", "EMPENHADO", "PAGO"};

// Builds one text item on a fixed strip: y 0.5, height 4, 7 pt. A Label takes fieldOrText as
// literal text; every other kind takes it as a field name. Alignment is set only when right is
// true.
Item text(ItemKind kind, const QString& name, const QString& fieldOrText, double x, double width,
          bool right = false) {
    Item item;
    item.kind = kind;
    item.name = name;
    if (kind == ItemKind::Label)
        item.text = fieldOrText;
    else
        item.field = fieldOrText;
    item.geometry = QRectF(x, 0.5, width, 4);
    item.font.pointSize = 7;
    if (right)
        item.alignment = TextAlignment::Right;
    return item;
}

// A running total over field, right-aligned and 30 wide. With ResetScope::Group it restarts at
// each break of the named group; the report-wide sum passes an empty group name.
Item sum(const QString& name, const QString& field, ResetScope reset, const QString& group,
         double x) {
    Item item = text(ItemKind::Variable, name, field, x, 30, true);
    item.reset = reset;
    item.resetGroup = group;
    item.displayFormat = QString::fromLatin1(kMoney);
    return item;
}

// group ties a header or footer band to a group by name; it stays empty for the page header,
// detail and summary.
Band band(BandKind kind, const QString& name, double height, std::vector<Item> items,
          const QString& group = QString()) {
    Band b;
    b.kind = kind;
    b.name = name;
    b.height = height;
    b.items = std::move(items);
    b.group = group;
    return b;
}

// Three sums named prefix plus field, e.g. "sumUnidadeDOTACAO" at x 150 and "sumUnidadePAGO" at x
// 220.
std::vector<Item> sums(const QString& prefix, ResetScope reset, const QString& group) {
    std::vector<Item> items;
    for (int i = 0; i < 3; ++i) {
        const QString field = QString::fromLatin1(kColumns[i]);
        items.push_back(sum(prefix + field, field, reset, group, 150 + 35 * i));
    }
    return items;
}

// Groups are pushed outer first, ORGAO then UNIDADE, and every group is kept together. Bands are
// pushed in reading order, and sortBands runs only once all of them are in.
ReportLayout benchLayout() {
    ReportLayout layout;
    layout.page.paper = Paper::Letter;
    layout.page.orientation = Orientation::Landscape;
    layout.body.pipeline = QStringLiteral("contas");
    for (const char* name : {"ORGAO", "UNIDADE"}) {
        Group group;
        group.name = QString::fromLatin1(name);
        group.field = group.name;
        group.keepTogether = true;
        layout.body.groups.push_back(group);
    }
    auto& bands = layout.body.bands;
    bands.push_back(band(BandKind::PageHeader, QStringLiteral("header"), 12,
                         {text(ItemKind::Label, "t1", "DEMONSTRATIVO DA EXECUÇÃO", 0, 120),
                          text(ItemKind::Label, "t2", "TRIBUNAL DE CONTAS", 150, 100)}));
    // text() cannot set a system variable, so the page-number item is built here and appended to
    // the header band pushed just above.
    Item page = text(ItemKind::SystemVariable, "page", QString(), 220, 40, true);
    page.systemVariable = SystemVariableKind::PageNofM;
    bands.back().items.push_back(page);
    bands.push_back(band(BandKind::GroupHeader, "hOrgao", 5,
                         {text(ItemKind::DataText, "hOrgaoT", "ORGAO", 0, 60),
                          text(ItemKind::DataText, "hOrgaoN", "NORGAO", 20, 120)},
                         "ORGAO"));
    bands.push_back(band(BandKind::GroupHeader, "hUnidade", 5,
                         {text(ItemKind::DataText, "hUnidadeT", "UNIDADE", 0, 60),
                          text(ItemKind::DataText, "hUnidadeN", "NUNIDADE", 20, 120)},
                         "UNIDADE"));
    std::vector<Item> detail = {text(ItemKind::DataText, "ficha", "FICHA", 0, 15),
                                text(ItemKind::DataText, "funcao", "FUNCAO", 17, 10),
                                text(ItemKind::DataText, "programa", "PROGRAMA", 30, 12),
                                text(ItemKind::DataText, "natureza", "CATEC", 45, 25)};
    detail[0].displayFormat = QStringLiteral("00000");
    for (int i = 0; i < 3; ++i) {
        detail.push_back(text(ItemKind::DataText, QString::fromLatin1(kColumns[i]).toLower(),
                              QString::fromLatin1(kColumns[i]), 150 + 35 * i, 30, true));
        detail.back().displayFormat = QString::fromLatin1(kMoney);
    }
    bands.push_back(band(BandKind::Detail, "detail", 4.5, detail));
    // Each footer pairs its group with the same group as its reset scope, so unit sums cover 50
    // rows and orgão sums 1 000.
    auto unitFooter = sums(QStringLiteral("sumUnidade"), ResetScope::Group, "UNIDADE");
    unitFooter.push_back(text(ItemKind::Label, "fU", "TOTAIS DA UNIDADE", 0, 60));
    bands.push_back(band(BandKind::GroupFooter, "fUnidade", 5, unitFooter, "UNIDADE"));
    auto orgaoFooter = sums(QStringLiteral("sumOrgao"), ResetScope::Group, "ORGAO");
    orgaoFooter.push_back(text(ItemKind::Label, "fO", "TOTAIS ORGÃO", 0, 60));
    bands.push_back(band(BandKind::GroupFooter, "fOrgao", 5, orgaoFooter, "ORGAO"));
    // The grand totals never reset, so they add all 10 000 rows.
    auto total = sums(QStringLiteral("sumGeral"), ResetScope::Report, QString());
    total.push_back(text(ItemKind::Label, "fG", "TOTAL GERAL", 0, 60));
    bands.push_back(band(BandKind::Summary, "summary", 6, total));
    layout.body.sortBands();
    return layout;
}

// Ten orgãos × 20 units × 50 rows gives 10 000 rows, already in ORGAO, UNIDADE order, so a unit
// break falls every 50 rows. ficha runs 1 to 10 000. For ficha 1, row values are 12345, 777 and
// -31 cents. PAGO stays negative for every row, because 31 × ficha is never a multiple of 77777
// within that range.
MemoryDataSource benchRows() {
    MemoryDataSource source({"ORGAO", "NORGAO", "UNIDADE", "NUNIDADE", "FICHA", "FUNCAO",
                             "PROGRAMA", "CATEC", "DOTACAO", "EMPENHADO", "PAGO"});
    int ficha = 0;
    for (int orgao = 1; orgao <= 10; ++orgao) {
        for (int unit = 1; unit <= 20; ++unit) {
            for (int i = 0; i < 50; ++i) {
                ++ficha;
                source.append(
                    {QStringLiteral("%1").arg(orgao, 3, 10, QLatin1Char('0')),
                     QStringLiteral("Órgão número %1").arg(orgao),
                     QStringLiteral("%1.%2").arg(orgao).arg(unit, 3, 10, QLatin1Char('0')),
                     QStringLiteral("Unidade orçamentária %1").arg(unit), ficha,
                     QStringLiteral("%1").arg(ficha % 28, 2, 10, QLatin1Char('0')),
                     QStringLiteral("%1").arg(ficha % 9000 + 1000),
                     QStringLiteral("3.3.90.%1.00").arg(ficha % 99, 2, 10, QLatin1Char('0')),
                     QVariant::fromValue(Money::fromCents(ficha * 12345LL % 99999999)),
                     QVariant::fromValue(Money::fromCents(ficha * 777LL % 5555555)),
                     QVariant::fromValue(Money::fromCents(-(ficha * 31LL % 77777)))});
            }
        }
    }
    return source;
}

// The bare loop: the same strings, fonts and rectangles, drawn page by page.
void bareLoop(const PageSet& pages, const QString& file) {
    // The page size is taken from the first page and used for every page. The rectangles are in
    // millimetres and scaled by k, which is 1200 / 25.4 ≈ 47.24 dots per mm, so x = 10 lands at
    // about 472 dots.
    QPdfWriter writer(file);
    writer.setResolution(1200);
    const QSizeF size = pages.pages.front().size;
    writer.setPageLayout(
        QPageLayout(QPageSize(size, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF()));
    // Fonts are converted once, up front, so the loop indexes them by each primitive's font
    // number.
    std::vector<QFont> fonts;
    for (const FontStyle& style : pages.fonts)
        fonts.push_back(style.toFont());
    QPainter painter(&writer);
    const double k = writer.resolution() / 25.4;
    for (int page = 0; page < pages.pageCount(); ++page) {
        if (page > 0)
            writer.newPage();
        // Starting at -1 forces setFont on the first primitive of each page; after that the font
        // changes only when the index changes.
        int font = -1;
        for (const Primitive& p : pages.pages[std::size_t(page)].primitives) {
            if (p.font != font) {
                painter.setFont(fonts[std::size_t(p.font)]);
                font = p.font;
            }
            painter.drawText(
                QRectF(p.rect.x() * k, p.rect.y() * k, p.rect.width() * k, p.rect.height() * k),
                p.flags, p.text);
        }
    }
}

double seconds(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e9;
}

} // namespace

// The offscreen platform lets the bench run without a display unless the environment already
// chooses one.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    MemoryDataSource rows = benchRows();
    Report report;
    report.setLayout(benchLayout());
    report.setPipeline(QStringLiteral("contas"), &rows);

    // This layout is done once, outside the timing. It supplies the page and text counts, and it
    // is the input of every bare loop, so the bare time never includes layout.
    const PageSet reference = report.layOut();
    int texts = 0;
    for (const Page& page : reference.pages)
        texts += int(page.primitives.size());

    constexpr int kRounds = 5;
    std::vector<double> engine;
    std::vector<double> bare;
    double layoutOnly = 1e9;
    // Each of five rounds overwrites both PDFs in the temporary folder.
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        const PageSet pages = report.layOut();
        // The timer is not restarted between layOut and exportPdf, so the engine time covers both,
        // while layoutOnly keeps the best layout time alone.
        layoutOnly = std::min(layoutOnly, seconds(timer));
        report.exportPdf(pages, dir.filePath(QStringLiteral("engine.pdf")));
        engine.push_back(seconds(timer));

        timer.restart();
        bareLoop(reference, dir.filePath(QStringLiteral("bare.pdf")));
        bare.push_back(seconds(timer));
    }
    // Each side reports its best round, and the ratio divides those two bests, e.g. 1.2 s against
    // 0.8 s gives 1.50, exactly the goal.
    const double engineBest = *std::min_element(engine.begin(), engine.end());
    const double bareBest = *std::min_element(bare.begin(), bare.end());
    std::printf("report_bench: 10000 rows, 2 group levels, 3 sums per group, %d pages, %d texts\n",
                reference.pageCount(), texts);
    std::printf("  engine (layout + PDF): %.3f s (layout alone %.3f s)\n", engineBest, layoutOnly);
    std::printf("  bare painter loop:     %.3f s\n", bareBest);
    std::printf("  ratio engine/bare:     %.2f (goal <= 1.50)\n", engineBest / bareBest);
    qarvel::bench::printResult(QStringLiteral("relatório de 10 000 linhas até o PDF"), engineBest,
                               bareBest, QStringLiteral("≤ 1.50"));
    return 0;
}
