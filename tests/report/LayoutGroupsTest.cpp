/*
 * Lays out list reports with groups through Report::layOut and checks the resulting PageSet: the
 * texts printed on each page in order, the top of item primitives in millimetres, page counts and
 * totals. Two helpers find an item's top on a page and run a layout against the "lista" pipeline
 * with optional event handlers. The tests cover group headers and footers, keep-together moves,
 * reprinted headers, groups and bands that start new pages, empty data, and the errors raised for
 * a missing pipeline or field. The positions checked follow a body that starts at 20 mm and holds
 * 259 mm, with 6 mm group headers and footers and 5 mm detail rows.
 */
#include "report/core/Report.h"
#include "report/core/ReportError.h"
#include "tests/report/ReportBuilders.h"

#include <gtest/gtest.h>

#include <map>

using namespace qarvel::report;
using namespace qarvel::test;

namespace {

// Returns -1 when the page has fewer than index + 1 primitives for the item, so a missing item
// fails the comparison instead of reading past the list.
double topOf(const PageSet& pages, int page, const QString& item, std::size_t index = 0) {
    const auto found = pages.byItem(page, item);
    if (index >= found.size())
        return -1;
    return found[index]->rect.top();
}

// Events are moved into the report before layOut, so their handlers run during this layout.
PageSet layOut(const ReportLayout& layout, MemoryDataSource& source,
               ReportEvents events = ReportEvents()) {
    Report report;
    report.setLayout(layout);
    report.setPipeline(QStringLiteral("lista"), &source);
    report.events() = std::move(events);
    return report.layOut();
}

} // namespace

TEST(LayoutGroups, HeadersFootersAndSumsFollowTheBreaks) {
    ReportLayout layout = listLayout();
    addGroup(layout, QStringLiteral("gOrgao"), QStringLiteral("ORGAO"));
    addGroup(layout, QStringLiteral("gUnidade"), QStringLiteral("UNIDADE"));
    MemoryDataSource source = listSource({{"A", "A1", 1, 1000},
                                          {"A", "A1", 2, 2050},
                                          {"A", "A2", 3, 300},
                                          {"B", "B1", 4, -125},
                                          {"B", "B1", 5, 10000}});
    const PageSet pages = layOut(layout, source);

    ASSERT_EQ(pages.pageCount(), 1);
    // Footers carry their sums: A1 10,00 + 20,50 = 30,50, A2 3,00, A 33,50; B1 -1,25 + 100,00 =
    // 98,75. The grand total is 132,25, and the page footer's page number and page sum come last.
    const QStringList expected = {
        "CABEÇALHO", "A",     "A1",     "00001", "10,00", "00002",       "20,50",  "30,50",
        "A2",        "00003", "3,00",   "3,00",  "33,50", "B",           "B1",     "00004",
        "-1,25",     "00005", "100,00", "98,75", "98,75", "TOTAL GERAL", "132,25", "Página 1 de 1",
        "132,25"};
    EXPECT_EQ(pages.texts(0), expected);

    // Bands stack from the top of the body: header 6, header 6, then 5 mm rows.
    EXPECT_DOUBLE_EQ(topOf(pages, 0, "hdrgOrgao"), 20);
    EXPECT_DOUBLE_EQ(topOf(pages, 0, "hdrgUnidade"), 26);
    EXPECT_DOUBLE_EQ(topOf(pages, 0, "detFicha", 0), 32);
    EXPECT_DOUBLE_EQ(topOf(pages, 0, "detFicha", 1), 37);
    // Two 5 mm rows from 32 mm end at 42 mm, where the unit footer starts.
    EXPECT_DOUBLE_EQ(topOf(pages, 0, "sumgUnidade", 0), 42);
    EXPECT_DOUBLE_EQ(topOf(pages, 0, "sysPage"), 297 - 10 - 8 + 2);
}

TEST(LayoutGroups, KeptTogetherGroupMovesWithItsTotalsIntact) {
    ReportLayout layout = listLayout();
    // The true fourth argument keeps the group together.
    addGroup(layout, QStringLiteral("gOrgao"), QStringLiteral("ORGAO"), true);
    // A custom variable in the detail band; the onCalc handler below raises its value by one per
    // row.
    Item running;
    running.kind = ItemKind::Variable;
    running.name = QStringLiteral("varRunning");
    running.calc = VariableCalc::Custom;
    running.geometry = QRectF(80, 0, 20, 4);
    layout.findBand(QStringLiteral("bandDetail"))->items.push_back(running);

    std::vector<ListRow> rows;
    for (int i = 1; i <= 40; ++i)
        rows.push_back({"A", "A1", i, 100});
    for (int i = 41; i <= 50; ++i)
        rows.push_back({"B", "B1", i, 1000});
    MemoryDataSource source = listSource(rows);

    // The custom calculation and the after-print handler are how modules keep running totals:
    // neither may count the rows of the moved group twice.
    ReportEvents events;
    events.onCalc(QStringLiteral("varRunning"), [](const QVariant& current, const PrintContext&) {
        return QVariant(current.toInt() + 1);
    });
    int printedRows = 0;
    qarvel::format::Money printedTotal;
    events.onAfterPrint(QStringLiteral("bandDetail"), [&](const PrintContext& context) {
        ++printedRows;
        printedTotal += context.value(QStringLiteral("VALOR")).value<qarvel::format::Money>();
    });

    const PageSet pages = layOut(layout, source, events);
    // A ends at 232 mm (20 + 6 + 40 × 5 + 6). B needs 6 + 50 + 6 = 62 mm, which runs past the
    // body's end at 279 mm, so B moves whole to page 2.
    ASSERT_EQ(pages.pageCount(), 2);
    EXPECT_FALSE(pages.texts(0).contains(QStringLiteral("B")));
    EXPECT_DOUBLE_EQ(topOf(pages, 1, "hdrgOrgao"), 20) << "group B starts the second page";
    // Page sums are 40 rows of 1,00 and 10 rows of 10,00, and the grand total is their sum,
    // 140,00.
    EXPECT_EQ(pages.byItem(0, "varPageSum")[0]->text, "40,00");
    EXPECT_EQ(pages.byItem(1, "varPageSum")[0]->text, "100,00");
    EXPECT_EQ(pages.byItem(1, "sumgOrgao")[0]->text, "100,00");
    EXPECT_EQ(pages.byItem(1, "sumGeral")[0]->text, "140,00");
    // The last running value and both after-print counters show 50 rows, so no row of B was
    // calculated or printed twice.
    EXPECT_EQ(pages.byItem(1, "varRunning").back()->text, "50");
    EXPECT_EQ(pages.byItem(1, "sysPage")[0]->text, "Página 2 de 2");
    EXPECT_EQ(printedRows, 50);
    EXPECT_EQ(printedTotal, qarvel::format::Money::fromCents(14000));
}

TEST(LayoutGroups, GroupNotKeptTogetherSplitsAcrossPages) {
    ReportLayout layout = listLayout();
    addGroup(layout, QStringLiteral("gOrgao"), QStringLiteral("ORGAO"));
    std::vector<ListRow> rows;
    for (int i = 1; i <= 40; ++i)
        rows.push_back({"A", "A1", i, 100});
    for (int i = 41; i <= 50; ++i)
        rows.push_back({"B", "B1", i, 1000});
    MemoryDataSource source = listSource(rows);
    const PageSet pages = layOut(layout, source);

    ASSERT_EQ(pages.pageCount(), 2);
    // Without keep-together, B's header prints right after A's footer, at 232 mm.
    EXPECT_DOUBLE_EQ(topOf(pages, 0, "hdrgOrgao", 1), 232);
    EXPECT_EQ(pages.byItem(0, "detFicha").size(), 48u); // 40 of A and 8 of B
    // B's rows start at 238 mm and 8 of them fit before 279 mm, so page 1 sums 40 × 1,00 + 8 ×
    // 10,00 = 120,00 and page 2 holds the last 2 rows, 20,00.
    EXPECT_EQ(pages.byItem(0, "varPageSum")[0]->text, "120,00");
    EXPECT_EQ(pages.byItem(1, "varPageSum")[0]->text, "20,00");
    // The group footer still totals the whole group across both pages.
    EXPECT_EQ(pages.byItem(1, "sumgOrgao")[0]->text, "100,00");
}

// Many groups on two levels, both kept together, some longer than a page: whatever moves, every
// row prints once, page sums add up to the grand total and every group total is its own.
TEST(LayoutGroups, NestedKeepTogetherNeverCountsARowTwice) {
    ReportLayout layout = listLayout();
    addGroup(layout, QStringLiteral("gOrgao"), QStringLiteral("ORGAO"), true);
    addGroup(layout, QStringLiteral("gUnidade"), QStringLiteral("UNIDADE"), true);
    std::vector<ListRow> rows;
    std::vector<QByteArray> names;
    // 48 names are pushed in all, so reserving 64 keeps the vector from reallocating while rows
    // take constData() of its elements.
    names.reserve(64);
    std::map<QString, qlonglong> unitTotals;
    qlonglong total = 0;
    int ficha = 0;
    // A fixed seed for a linear congruential step gives the same unit sizes, 1 to 14 rows, on
    // every run. Unit 0 of orgao 2 gets 70 rows, more than the 51 a page holds.
    unsigned seed = 7;
    for (int orgao = 0; orgao < 4; ++orgao) {
        for (int unit = 0; unit < 6; ++unit) {
            seed = seed * 1103515245u + 12345u;
            const int count = orgao == 2 && unit == 0 ? 70 : int(seed >> 16) % 14 + 1;
            names.push_back(QByteArray(1, char('A' + orgao)));
            names.push_back(QByteArray(1, char('A' + orgao)) + QByteArray::number(unit));
            for (int i = 0; i < count; ++i) {
                // Values cycle from 0,07 to 16,07 with the ficha number, so a row lost or counted
                // twice shows in the totals.
                const qlonglong cents = 100 * (++ficha % 17) + 7;
                rows.push_back(
                    {names[names.size() - 2].constData(), names.back().constData(), ficha, cents});
                unitTotals[QString::fromLatin1(names.back())] += cents;
                total += cents;
            }
        }
    }
    MemoryDataSource source = listSource(rows);
    const PageSet pages = layOut(layout, source);

    // Turns a cent total into text with the #,0.00 pattern, for comparison with printed totals.
    auto money = [](qlonglong cents) {
        return qarvel::format::Formatter().formatMoney(QStringLiteral("#,0.00;-#,0.00"),
                                                       qarvel::format::Money::fromCents(cents));
    };
    QStringList fichas;
    qlonglong pageSums = 0;
    std::map<QString, QString> printedUnitTotals;
    for (int page = 0; page < pages.pageCount(); ++page) {
        for (const Primitive* p : pages.byItem(page, "detFicha"))
            fichas << p->text;
        const QString sum = pages.byItem(page, "varPageSum")[0]->text;
        // The dots are thousands separators and are removed before parsing.
        pageSums += qarvel::format::Money::parse(QString(sum).remove(u'.'))->units() / 100;
        const auto headers = pages.byItem(page, "hdrgUnidade");
        const auto footers = pages.byItem(page, "sumgUnidade");
        // A footer belongs to the last unit header printed before it.
        QString unit;
        std::size_t h = 0;
        for (const Primitive* footer : footers) {
            while (h < headers.size() && headers[h]->rect.top() < footer->rect.top())
                unit = headers[h++]->text;
            // A footer that lies above every unit header on its page closes a unit begun on an
            // earlier page; it stays unmatched, since unit is reset for each page.
            if (!unit.isEmpty())
                printedUnitTotals[unit] = footer->text;
        }
    }
    // Every ficha prints exactly once, in order, zero-padded to five digits.
    ASSERT_EQ(fichas.size(), ficha);
    for (int i = 0; i < ficha; ++i)
        EXPECT_EQ(fichas[i], QString::number(i + 1).rightJustified(5, u'0'));
    EXPECT_EQ(pageSums, total);
    EXPECT_EQ(pages.byItem(pages.pageCount() - 1, "sumGeral")[0]->text, money(total));
    for (const auto& [unit, cents] : unitTotals) {
        if (printedUnitTotals.count(unit)) {
            EXPECT_EQ(printedUnitTotals[unit], money(cents)) << unit.toStdString();
        }
    }
    // Up to four unit totals may go unchecked because no header lay above their footer on its
    // page.
    EXPECT_GE(printedUnitTotals.size(), unitTotals.size() - 4);
}

TEST(LayoutGroups, HeaderReprintsOnEveryPageTheGroupSpans) {
    ReportLayout layout = listLayout();
    addGroup(layout, QStringLiteral("gOrgao"), QStringLiteral("ORGAO"));
    layout.body.groups[0].reprintHeader = true;
    std::vector<ListRow> rows;
    for (int i = 1; i <= 60; ++i)
        rows.push_back({"A", "A1", i, 100});
    MemoryDataSource source = listSource(rows);
    const PageSet pages = layOut(layout, source);

    ASSERT_EQ(pages.pageCount(), 2);
    // Page 1 holds 50 rows (26 to 276 mm), so page 2 opens with the page header, the reprinted
    // header A and row 00051.
    EXPECT_EQ(pages.texts(1).mid(0, 3), QStringList({"CABEÇALHO", "A", "00051"}));
    EXPECT_DOUBLE_EQ(topOf(pages, 1, "hdrgOrgao"), 20);
    EXPECT_DOUBLE_EQ(topOf(pages, 1, "detFicha"), 26);
}

TEST(LayoutGroups, NewPageGroupsGiveEachGroupItsPage) {
    ReportLayout layout = listLayout();
    addGroup(layout, QStringLiteral("gOrgao"), QStringLiteral("ORGAO"));
    layout.body.groups[0].newPage = true;
    MemoryDataSource source = listSource(
        {{"A", "A1", 1, 100}, {"B", "B1", 2, 200}, {"B", "B1", 3, 300}, {"C", "C", 4, 1}});
    const PageSet pages = layOut(layout, source);

    ASSERT_EQ(pages.pageCount(), 3);
    // Each page sums only its orgao's rows: 1,00; 2,00 + 3,00; 0,01.
    const char* sums[] = {"1,00", "5,00", "0,01"};
    for (int page = 0; page < 3; ++page) {
        EXPECT_DOUBLE_EQ(topOf(pages, page, "hdrgOrgao"), 20);
        EXPECT_EQ(pages.byItem(page, "varPageSum")[0]->text, sums[page]);
        // Every page shows the final count of 3 pages.
        EXPECT_EQ(pages.byItem(page, "sysPage")[0]->text,
                  QStringLiteral("Página %1 de 3").arg(page + 1));
    }
}

TEST(LayoutGroups, PageNumberOfCountIsRightOnEveryPage) {
    ReportLayout layout = listLayout();
    std::vector<ListRow> rows;
    for (int i = 1; i <= 120; ++i)
        rows.push_back({"A", "A1", i, 1});
    MemoryDataSource source = listSource(rows);
    const PageSet pages = layOut(layout, source);

    // 120 rows at 51 per page make 51 + 51 + 18, three pages.
    ASSERT_EQ(pages.pageCount(), 3);
    for (int page = 0; page < 3; ++page) {
        const auto found = pages.byItem(page, "sysPage");
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0]->text, QStringLiteral("Página %1 de 3").arg(page + 1));
    }
    // 259 mm of body hold 51 rows of 5 mm.
    EXPECT_EQ(pages.byItem(0, "detFicha").size(), 51u);
}

TEST(LayoutGroups, EmptyPipelinePrintsABlankReportWithItsHeaders) {
    ReportLayout layout = listLayout();
    addGroup(layout, QStringLiteral("gOrgao"), QStringLiteral("ORGAO"));
    layout.body.bands.push_back(
        band(BandKind::Title, QStringLiteral("bandTitle"), 8,
             {label(QStringLiteral("lblTitle"), QStringLiteral("ANEXO"), QRectF(0, 0, 50, 5))}));
    // sortBands moves the appended title band into its place in band order before layout.
    layout.body.sortBands();
    MemoryDataSource source = listSource({});
    const PageSet pages = layOut(layout, source);

    ASSERT_EQ(pages.pageCount(), 1);
    // With no rows the page has the page header, the title, the page number and a 0,00 page sum;
    // no group header, row or summary text appears.
    EXPECT_EQ(pages.texts(0), QStringList({"CABEÇALHO", "ANEXO", "Página 1 de 1", "0,00"}));
    EXPECT_DOUBLE_EQ(topOf(pages, 0, "lblTitle"), 20);
}

TEST(LayoutGroups, LayoutErrorsNameWhatIsMissing) {
    ReportLayout layout = listLayout();
    Report report;
    report.setLayout(layout);
    try {
        report.layOut();
        // FAIL catches a layout that returns instead of throwing.
        FAIL() << "no pipeline connected";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.text(), "O relatório lê o pipeline \"lista\", que não está ligado a dados.");
    }
    addGroup(layout, QStringLiteral("gX"), QStringLiteral("NAO_EXISTE"));
    report.setLayout(layout);
    MemoryDataSource source = listSource({{"A", "A1", 1, 1}});
    report.setPipeline(QStringLiteral("lista"), &source);
    try {
        report.layOut();
        FAIL() << "group on a missing field";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.text(), "O grupo \"gX\" usa o campo \"NAO_EXISTE\", que o pipeline \"lista\" "
                            "não tem.");
    }
}

TEST(LayoutGroups, TitleAndSummaryCanHaveTheirOwnPages) {
    ReportLayout layout = listLayout();
    layout.body.bands.push_back(
        band(BandKind::Title, QStringLiteral("bandTitle"), 8,
             {label(QStringLiteral("lblTitle"), QStringLiteral("CAPA"), QRectF(0, 0, 50, 5))}));
    layout.body.sortBands();
    layout.body.band(BandKind::Title)->newPage = true;
    layout.body.band(BandKind::Summary)->newPage = true;
    MemoryDataSource source = listSource({{"A", "A1", 1, 100}, {"A", "A1", 2, 200}});
    const PageSet pages = layOut(layout, source);

    // Title on page 1, rows on page 2, summary on page 3; each band that starts a new page begins
    // at the body top, 20 mm.
    ASSERT_EQ(pages.pageCount(), 3);
    // The title page's page sum is 0,00, since no rows print on it.
    EXPECT_EQ(pages.texts(0), QStringList({"CABEÇALHO", "CAPA", "Página 1 de 3", "0,00"}));
    EXPECT_DOUBLE_EQ(topOf(pages, 1, "detFicha"), 20);
    EXPECT_EQ(pages.byItem(1, "varPageSum")[0]->text, "3,00");
    EXPECT_DOUBLE_EQ(topOf(pages, 2, "sumGeral"), 20);
    EXPECT_EQ(pages.byItem(2, "sumGeral")[0]->text, "3,00");
}

// A kept-together group longer than a page gains nothing from a fresh page: it starts where it
// is, and the page before it is not left half empty. A short one still moves on whole.
TEST(LayoutGroups, KeepTogetherOnlyMovesGroupsThatFitOnAPage) {
    ReportLayout layout = listLayout();
    addGroup(layout, QStringLiteral("gOrgao"), QStringLiteral("ORGAO"), true);
    std::vector<ListRow> rows;
    for (int i = 1; i <= 30; ++i)
        rows.push_back({"A", "A1", i, 100});
    for (int i = 31; i <= 110; ++i)
        rows.push_back({"B", "B1", i, 10});
    for (int i = 111; i <= 150; ++i)
        rows.push_back({"C", "C1", i, 1});
    MemoryDataSource source = listSource(rows);
    const PageSet pages = layOut(layout, source);

    ASSERT_EQ(pages.pageCount(), 4);
    // Page 1: A whole (6 + 150 + 6 mm), then B from 182 mm on: 18 of its rows fill the page.
    EXPECT_DOUBLE_EQ(topOf(pages, 0, "hdrgOrgao", 1), 182);
    EXPECT_EQ(pages.byItem(0, "detFicha").size(), 48u);
    // B's 80 rows split as 18 + 51 + 11, and its footer totals 80 × 0,10 = 8,00.
    EXPECT_EQ(pages.byItem(1, "detFicha").size(), 51u);
    EXPECT_EQ(pages.byItem(2, "detFicha").size(), 11u);
    EXPECT_EQ(pages.byItem(2, "sumgOrgao")[0]->text, "8,00");
    // C (40 rows) does not fit below the rest of B and fits a page: it moves on whole.
    EXPECT_EQ(pages.byItem(2, "hdrgOrgao").size(), 0u);
    // C needs 6 + 200 + 6 = 212 mm: more than is left below B's footer on page 3, less than the
    // 259 mm body.
    EXPECT_DOUBLE_EQ(topOf(pages, 3, "hdrgOrgao"), 20);
    EXPECT_EQ(pages.byItem(3, "hdrgOrgao")[0]->text, "C");
    EXPECT_EQ(pages.byItem(3, "sumgOrgao")[0]->text, "0,40");
    // Grand total: 30 × 1,00 + 80 × 0,10 + 40 × 0,01 = 38,40.
    EXPECT_EQ(pages.byItem(3, "sumGeral")[0]->text, "38,40");
    QStringList fichas;
    for (int page = 0; page < pages.pageCount(); ++page)
        for (const Primitive* p : pages.byItem(page, "detFicha"))
            fichas << p->text;
    ASSERT_EQ(fichas.size(), 150);
    EXPECT_EQ(fichas.last(), "00150");
    // removeDuplicates returns how many entries it dropped; 0 means no ficha printed twice.
    EXPECT_EQ(fichas.removeDuplicates(), 0);
}

// The unit's header (its name and the column titles of a real annex) opens every page the unit
// continues on: after a page break inside its rows, before its footer pushed to the next page,
// and once only where a kept-together unit moved to a fresh page.
TEST(LayoutGroups, ReprintedHeaderOpensEveryContinuationPage) {
    ReportLayout layout = listLayout();
    addGroup(layout, QStringLiteral("gOrgao"), QStringLiteral("ORGAO"), true);
    addGroup(layout, QStringLiteral("gUnidade"), QStringLiteral("UNIDADE"), true);
    // Only the unit group, at index 1, repeats its header.
    layout.body.groups[1].reprintHeader = true;
    std::vector<ListRow> rows;
    int ficha = 0;
    const auto unit = [&](const char* orgao, const char* name, int count) {
        for (int i = 0; i < count; ++i)
            rows.push_back({orgao, name, ++ficha, 100});
    };
    unit("A", "A1", 20);  // page 1
    unit("A", "A2", 40);  // does not fit below A1: moves to page 2
    unit("A", "A3", 120); // longer than a page: starts below A2 and runs over pages 3 and 4
    unit("B", "B1", 5);
    MemoryDataSource source = listSource(rows);
    const PageSet pages = layOut(layout, source);

    QStringList unitOfRow; // the unit each detail row belongs to, by page
    // On every page with rows, the first unit header must lie above the first row and name that
    // row's unit; fichas start at 1, so ficha f is rows[f - 1].
    for (int page = 0; page < pages.pageCount(); ++page) {
        const auto details = pages.byItem(page, "detFicha");
        const auto headers = pages.byItem(page, "hdrgUnidade");
        if (details.empty())
            continue;
        ASSERT_FALSE(headers.empty()) << "page " << page + 1 << " has rows and no unit header";
        EXPECT_LT(headers[0]->rect.top(), details[0]->rect.top()) << "page " << page + 1;
        const int first = details[0]->text.toInt();
        EXPECT_EQ(headers[0]->text, rows[std::size_t(first - 1)].unidade) << "page " << page + 1;
    }
    int a2Headers = 0, a3Headers = 0;
    for (int page = 0; page < pages.pageCount(); ++page)
        for (const Primitive* p : pages.byItem(page, "hdrgUnidade")) {
            a2Headers += p->text == "A2";
            a3Headers += p->text == "A3";
        }
    // A2 moved whole, so its header prints once.
    EXPECT_EQ(a2Headers, 1);
    // A3 holds fichas 61 to 180, and its header must print once on each page that carries any of
    // them.
    int a3Pages = 0;
    for (int page = 0; page < pages.pageCount(); ++page) {
        for (const Primitive* p : pages.byItem(page, "detFicha")) {
            const int f = p->text.toInt();
            if (f > 60 && f <= 180) {
                ++a3Pages;
                break;
            }
        }
    }
    EXPECT_EQ(a3Headers, a3Pages);
    EXPECT_GE(a3Pages, 3);
}

// A group header with no room left for the group's first row moves on with it, kept together
// or not: a page never ends on a header.
TEST(LayoutGroups, AHeaderNeverEndsAPage) {
    for (const bool keepTogether : {false, true}) {
        // SCOPED_TRACE tags each failure with the keep-together setting of that run.
        SCOPED_TRACE(keepTogether);
        ReportLayout layout = listLayout();
        addGroup(layout, QStringLiteral("gOrgao"), QStringLiteral("ORGAO"), keepTogether);
        std::vector<ListRow> rows;
        for (int i = 1; i <= 48; ++i)
            rows.push_back({"A", "A1", i, 100});
        // A ends at 272 mm: B's header would fit (to 278 mm), its first row would not.
        for (int i = 49; i <= 60; ++i)
            rows.push_back({"B", "B1", i, 100});
        MemoryDataSource source = listSource(rows);
        const PageSet pages = layOut(layout, source);

        // A's footer starts at 266 mm and ends at 272; B's first 5 mm row would end at 283 mm,
        // past 279, so B's header goes to page 2 with its rows.
        ASSERT_EQ(pages.pageCount(), 2);
        ASSERT_EQ(pages.byItem(0, "hdrgOrgao").size(), 1u);
        EXPECT_DOUBLE_EQ(topOf(pages, 0, "sumgOrgao"), 266);
        EXPECT_EQ(pages.byItem(1, "hdrgOrgao")[0]->text, "B");
        EXPECT_DOUBLE_EQ(topOf(pages, 1, "hdrgOrgao"), 20);
        EXPECT_DOUBLE_EQ(topOf(pages, 1, "detFicha"), 26);
        // 60 rows of 1,00 each.
        EXPECT_EQ(pages.byItem(1, "sumGeral")[0]->text, "60,00");
    }
}
