/*
 * Tests layOutFront, which lays out the cover, its check lines and the index of annexes into a
 * PageSet and writes each index line's firstPage. cover() fixes the cover data, so every case can
 * expect the same city, period, print time and version on the first page. allTexts() and pageOf()
 * read texts back from the pages to show what was printed and where. The tests cover how check
 * figures print, how checks overflow onto continuation pages, and how annex page numbers start
 * after the front pages.
 */
#include "package/FrontMatter.h"

#include <gtest/gtest.h>

using namespace qarvel;

namespace {

package::CoverInfo cover() {
    // The second field is empty. The cases expect the cover to print "Todas as entidades" for it,
    // and the time prints as "02/04/2026 09:30".
    return package::CoverInfo{QStringLiteral("PORTO VELHO"), QString(),
                              QStringLiteral("Março de 2026"),
                              QDateTime(QDate(2026, 4, 2), QTime(9, 30)), QStringLiteral("1.2.3")};
}

// Joins the texts of every page into one string, so the absence checks also search continuation
// pages. On this string contains() matches substrings, whereas on a page's text list it matches
// whole texts.
QString allTexts(const report::PageSet& pages) {
    QStringList texts;
    for (int page = 0; page < pages.pageCount(); ++page)
        texts << pages.texts(page);
    return texts.join(u'\n');
}

// The page of the first text that reads `text`; -1 when none does.
int pageOf(const report::PageSet& pages, const QString& text) {
    // Returns the first page with a text exactly equal to the one sought, so "Verificação 1" does
    // not match "Verificação 10".
    for (int page = 0; page < pages.pageCount(); ++page) {
        if (pages.texts(page).contains(text))
            return page;
    }
    return -1;
}

} // namespace

// The cover prints every check line it is given, with both figures and the difference, and
// says that none was made only when the list is empty.
TEST(FrontMatter, TheCoverPrintsTheChecksItIsGiven) {
    const format::Formatter formatter;
    // In the second case, 123456789 cents prints as "1.234.567,89" and an empty Money as "0,00".
    // The failed check prints "NÃO CONFERE" with its own difference of 1,00.
    std::vector<package::IndexLine> index{{"05_IN13", "Anexo 05", 3, "Gerado", "", 0}};
    const struct {
        std::vector<package::CheckLine> checks;
        QStringList printed;
        QStringList absent;
    } cases[] = {
        {{}, {"Nenhuma verificação foi feita neste pacote."}, {"Confere", "NÃO CONFERE"}},
        {{{"Receita do Anexo 04 = Anexo 01",
           true,
           format::Money::fromCents(123456789),
           format::Money::fromCents(123456789),
           format::Money(),
           {},
           true,
           false},
          {"Pagamentos 17 = 19",
           false,
           format::Money::fromCents(100050),
           format::Money::fromCents(99950),
           format::Money::fromCents(100),
           {},
           true,
           false}},
         {"Receita do Anexo 04 = Anexo 01", "Confere", "1.234.567,89", "0,00", "Pagamentos 17 = 19",
          "NÃO CONFERE", "1.000,50", "999,50", "1,00"},
         {"Nenhuma verificação foi feita neste pacote."}},
        // A rate below its minimum prints in per cent; an incomparable check prints no figures.
        {{{"Aplicação mínima em educação", false, format::Money::fromCents(2250),
           format::Money::fromCents(2500), format::Money::fromCents(-250), "NÃO ATINGIDO", true,
           true},
          {"Bancos do Anexo 02 = Anexo 01", true, format::Money::fromCents(777),
           format::Money::fromCents(555), format::Money::fromCents(222), "Não se aplica", false,
           false}},
         {"Aplicação mínima em educação", "NÃO ATINGIDO", "22,50 %", "25,00 %", "-2,50 %",
          "Bancos do Anexo 02 = Anexo 01", "Não se aplica"},
         {"7,77", "5,55", "2,22", "Confere", "NÃO CONFERE"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printed.join(u'|').toStdString());
        // Each case lays out a fresh copy of the index because layOutFront writes firstPage into
        // the lines it is given.
        std::vector<package::IndexLine> lines = index;
        const report::PageSet pages = package::layOutFront(cover(), c.checks, lines, formatter);
        const QStringList first = pages.texts(0);
        for (const QString& text : c.printed)
            EXPECT_TRUE(first.contains(text)) << text.toStdString();
        for (const QString& text : c.absent)
            EXPECT_FALSE(allTexts(pages).contains(text)) << text.toStdString();
        for (const char* text : {"PORTO VELHO", "Todas as entidades", "Março de 2026",
                                 "02/04/2026 09:30", "QARVEL 1.2.3"})
            EXPECT_TRUE(first.contains(QString::fromUtf8(text))) << text;
    }
}

// Many checks run on to further pages under a repeated heading, none lost.
TEST(FrontMatter, ChecksThatDoNotFitTheCoverContinueOnTheNextPage) {
    std::vector<package::CheckLine> checks;
    // Eighty checks with alternating results are more than the cover holds, so they must run on to
    // further pages.
    for (int i = 1; i <= 80; ++i)
        checks.push_back({QStringLiteral("Verificação %1").arg(i),
                          i % 2 == 0,
                          format::Money::fromCents(i),
                          format::Money::fromCents(i),
                          format::Money(),
                          {},
                          true,
                          false});
    std::vector<package::IndexLine> index{{"05_IN13", "Anexo 05", 3, "Gerado", "", 0}};
    const report::PageSet pages = package::layOutFront(cover(), checks, index, format::Formatter());
    EXPECT_EQ(pageOf(pages, "Verificação 1"), 0);
    EXPECT_GE(pageOf(pages, "Verificação 80"), 1);
    EXPECT_GE(pageOf(pages, QString::fromUtf8("Verificações entre anexos (continuação)")), 1);
    // Every one of the 80 checks must appear somewhere, so none is lost at a page break.
    for (int i = 1; i <= 80; ++i)
        EXPECT_GE(pageOf(pages, QStringLiteral("Verificação %1").arg(i)), 0) << i;
    // The index starts after the checks and points past the front pages.
    EXPECT_EQ(index[0].firstPage, pages.pageCount() + 1);
}

// The index counts the front pages themselves; an annex not generated has no page and says why.
TEST(FrontMatter, TheIndexNumbersEachAnnexFromTheEndOfTheFrontPages) {
    const struct {
        int annexes;
        int pagesEach;
    } cases[] = {{3, 2}, {70, 1}, {140, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.annexes);
        std::vector<package::IndexLine> index;
        for (int i = 0; i < c.annexes; ++i) {
            // Annexes 3, 10, 17 and so on fail with no pages. The 3-annex case therefore has no
            // failures.
            const bool failed = i % 7 == 3;
            index.push_back({QStringLiteral("%1_IN13").arg(i), QStringLiteral("Anexo %1").arg(i),
                             failed ? 0 : c.pagesEach, failed ? "Falhou" : "Gerado",
                             failed ? QStringLiteral("Motivo %1").arg(i) : QString(), 0});
        }
        const report::PageSet pages = package::layOutFront(cover(), {}, index, format::Formatter());
        int expected = pages.pageCount() + 1;
        for (int i = 0; i < c.annexes; ++i) {
            const package::IndexLine& line = index[std::size_t(i)];
            // A failed annex gets firstPage 0, and its reason is printed on a page after the
            // cover.
            if (line.pages == 0) {
                EXPECT_EQ(line.firstPage, 0);
                EXPECT_GE(pageOf(pages, QStringLiteral("Motivo %1").arg(i)), 1);
                continue;
            }
            // Each generated annex starts where the previous one ended. For example, with F front
            // pages and 2 pages each, the annexes start at F+1, F+3 and F+5.
            EXPECT_EQ(line.firstPage, expected) << i;
            const int page = pageOf(pages, line.title);
            ASSERT_GE(page, 1);
            EXPECT_TRUE(pages.texts(page).contains(QString::number(expected))) << i;
            expected += line.pages;
        }
        // The last front page carries a footer with its own number and the total page count of the
        // whole document. With F front pages and three annexes of 2 pages, it reads "página F de
        // F+6".
        const QString footer = QStringLiteral("Março de 2026 - página %1 de %2")
                                   .arg(pages.pageCount())
                                   .arg(expected - 1);
        EXPECT_TRUE(pages.texts(pages.pageCount() - 1).contains(footer)) << footer.toStdString();
    }
}
