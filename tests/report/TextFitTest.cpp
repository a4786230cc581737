/*
 * Tests how laid-out text fits its box: shrinking and cutting under TextFit, the textFitProblems
 * and overlappingTexts checks, and TextMeasure::wrap against QTextLayout. layOutAlone lays out one
 * item in a 10 mm title band on an otherwise empty page. designedWidth measures text at a point
 * size with a one-font TextMeasure, so box widths can be set as a share of a text's natural width.
 */
#include "report/core/TextFit.h"
#include "report/core/LayoutCheck.h"
#include "report/core/LayoutDevice.h"
#include "report/core/Report.h"
#include "report/core/TextMeasure.h"
#include "tests/report/ReportBuilders.h"

#include <QRegularExpression>
#include <QTextLayout>

#include <gtest/gtest.h>

using namespace qarvel::report;
using namespace qarvel::test;

namespace {

// At 17 characters, this is the widest value the cases fit into their boxes.
const QString kValue = QStringLiteral("-9.999.999.999,99");

// One title band holding `item`, on a page with nothing else.
PageSet layOutAlone(const Item& item) {
    // With 10 mm margins and the band at the top, an item at (20, 2) lands at x = 30 and y = 12 on
    // the page, as the checks below expect.
    ReportLayout layout;
    layout.page.margins = QMarginsF(10, 10, 10, 10);
    layout.body.bands.push_back(band(BandKind::Title, QStringLiteral("bandTitle"), 10, {item}));
    Report report;
    report.setLayout(layout);
    return report.layOut();
}

// The measure holds only this font, so index 0 refers to it.
double designedWidth(const QString& text, double pointSize) {
    FontStyle font;
    font.pointSize = pointSize;
    return TextMeasure({font}).width(0, text);
}

} // namespace

// A text keeps its font while it fits, shrinks to fit down to 70 % of its size, and is cut with
// "…" below that; it never takes more than its box, and a smaller font keeps the baseline.
TEST(TextFit, TextsShrinkThenAreCutButNeverLeaveTheirBox) {
    const struct {
        const char* name;
        double pointSize;
        double boxShare; // box width as a share of the text's width at its designed size
        TextFit fit;
        double smallestSize;
        double largestSize;
    } cases[] = {
        {"fits", 8, 1.05, TextFit::AsDesigned, 8, 8},
        {"exactly fits", 8, 1.0, TextFit::AsDesigned, 8, 8},
        {"a little too wide", 8, 0.9, TextFit::Shrunk, 7.0, 7.3},
        {"near the floor", 8, 0.71, TextFit::Shrunk, 5.6, 5.7},
        {"far too wide", 8, 0.4, TextFit::Cut, 5.6, 5.6},
        {"small font, floor of 4 points", 5, 0.85, TextFit::Shrunk, 4.1, 4.3},
        {"small font, below its floor", 5, 0.5, TextFit::Cut, 4, 4},
        {"tiny font is only cut", 3, 0.9, TextFit::Cut, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A share of 0.9 gives a box 90 % as wide as the text at its designed size. For 8 points
        // that forces about 7.2 points, inside the 7.0 to 7.3 range of that case.
        const double box = designedWidth(kValue, c.pointSize) * c.boxShare;
        Item item = label(QStringLiteral("lblValor"), kValue, QRectF(20, 2, box, 5));
        item.font.pointSize = c.pointSize;
        item.alignment = TextAlignment::Right;
        const PageSet pages = layOutAlone(item);
        const auto printed = pages.byItem(0, QStringLiteral("lblValor"));
        ASSERT_EQ(printed.size(), 1u);
        const Primitive& p = *printed[0];
        EXPECT_EQ(p.fit, c.fit);
        const FontStyle& font = pages.fonts.at(std::size_t(p.font));
        // The floors work out as 8 × 0.7 = 5.6 points. For 5 points, the 3.5-point 70 % floor is
        // raised to 4, and a 3-point font is already below 4, so it can only be cut.
        EXPECT_GE(font.pointSize, c.smallestSize - 1e-9);
        EXPECT_LE(font.pointSize, c.largestSize + 1e-9);
        // 30 is the 10 mm margin plus the item's x of 20. The box keeps its full width even when
        // the font shrinks.
        EXPECT_EQ(p.rect.left(), 30);
        EXPECT_EQ(p.rect.width(), box);
        const TextMeasure measure(pages.fonts);
        EXPECT_LE(measure.width(p.font, p.text), box + 1e-3);
        if (c.fit == TextFit::Cut) {
            // U+2026 is the horizontal ellipsis. The rest of the text must be a leading part of
            // the value, longer than two characters.
            EXPECT_TRUE(p.text.endsWith(QChar(0x2026))) << p.text.toStdString();
            EXPECT_TRUE(kValue.startsWith(p.text.chopped(1))) << p.text.toStdString();
            EXPECT_GT(p.text.size(), 2) << "as much of the value as the box takes";
        } else {
            EXPECT_EQ(p.text, kValue);
        }
        FontStyle designed;
        designed.pointSize = c.pointSize;
        const TextMeasure designedMeasure({designed});
        // The top edge moves so that top plus the used font's ascent equals 12 plus the designed
        // font's ascent. A shrunk text therefore shares its baseline with full-size neighbours.
        EXPECT_NEAR(p.rect.top() + measure.ascent(p.font), 12 + designedMeasure.ascent(0), 1e-6)
            << "same baseline as its neighbours";
    }
}

TEST(TextFit, PageCountTextsFitOnceTheCountIsKnown) {
    Item page = systemVariable(QStringLiteral("sysPage"), SystemVariableKind::PageNofM,
                               QRectF(0, 0, 14, 5));
    // The text is only final once the page count is known, and in a 14 mm box it is shrunk, not
    // cut. A shrunk text is not reported as a problem.
    const PageSet pages = layOutAlone(page);
    const Primitive& p = *pages.byItem(0, QStringLiteral("sysPage")).at(0);
    EXPECT_EQ(p.text, QStringLiteral("Página 1 de 1"));
    EXPECT_EQ(p.fit, TextFit::Shrunk);
    EXPECT_TRUE(textFitProblems(pages).empty());
}

TEST(TextFit, LayoutCheckListsTextsOutOfTheirBoxesAndCutOnes) {
    Item cut = label(QStringLiteral("lblNome"), QStringLiteral("SECRETARIA MUNICIPAL DE OBRAS"),
                     QRectF(0, 0, 10, 5));
    Item fine = label(QStringLiteral("lblOk"), QStringLiteral("OK"), QRectF(40, 0, 10, 5));
    ReportLayout layout;
    layout.body.bands.push_back(
        band(BandKind::Title, QStringLiteral("bandTitle"), 10, {cut, fine}));
    Report report;
    report.setLayout(layout);
    PageSet pages = report.layOut();

    std::vector<TextFitProblem> problems = textFitProblems(pages);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].item, QStringLiteral("lblNome"));
    EXPECT_TRUE(problems[0].cut);
    EXPECT_EQ(problems[0].page, 0);

    // Pages drawn by anything else than the fit rule: a text running out of its box.
    Primitive wide = *pages.byItem(0, QStringLiteral("lblOk")).at(0);
    wide.item = QStringLiteral("lblLargo");
    wide.text = QStringLiteral("9.999.999.999,99");
    pages.pages[0].primitives.push_back(wide);
    problems = textFitProblems(pages);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[1].item, QStringLiteral("lblLargo"));
    EXPECT_FALSE(problems[1].cut);
    EXPECT_GT(problems[1].width, problems[1].boxWidth);
    EXPECT_TRUE(problems[1].describe().startsWith(QStringLiteral("página 1, lblLargo: ")));
}

TEST(TextFit, OverlapCheckFindsTextsRunningIntoEachOther) {
    // Two titles whose boxes overlap, as "Função" and "SubFun" once did; a right-aligned value
    // touching the left-aligned name beside it; the same pair half a millimetre apart; a line
    // below them.
    Item funcao = label(QStringLiteral("titFuncao"), QStringLiteral("Função"), QRectF(0, 0, 12, 4));
    funcao.alignment = TextAlignment::Center;
    Item subfun = label(QStringLiteral("titSubFun"), QStringLiteral("SubFun"), QRectF(8, 0, 12, 4));
    subfun.alignment = TextAlignment::Center;
    Item value =
        label(QStringLiteral("lblValor"), QStringLiteral("1.000,00"), QRectF(30, 0, 20, 4));
    value.alignment = TextAlignment::Right;
    Item name = label(QStringLiteral("lblNome"), QStringLiteral("NOME"), QRectF(50, 0, 20, 4));
    Item apart = value;
    apart.name = QStringLiteral("lblValor2");
    apart.geometry = QRectF(80, 0, 19.5, 4);
    Item name2 = label(QStringLiteral("lblNome2"), QStringLiteral("NOME"), QRectF(100, 0, 20, 4));
    Item below = label(QStringLiteral("lblAbaixo"), QStringLiteral("ABAIXO"), QRectF(0, 4, 70, 4));
    ReportLayout layout;
    layout.body.bands.push_back(band(BandKind::Title, QStringLiteral("bandTitle"), 10,
                                     {funcao, subfun, value, name, apart, name2, below}));
    Report report;
    report.setLayout(layout);
    const PageSet pages = report.layOut();

    const std::vector<TextOverlap> overlaps = overlappingTexts(pages);
    ASSERT_EQ(overlaps.size(), 2u);
    EXPECT_EQ(overlaps[0].describe(),
              QStringLiteral("página 1: titFuncao \"Função\" e titSubFun \"SubFun\" se tocam"));
    EXPECT_EQ(overlaps[1].firstItem, QStringLiteral("lblValor"));
    EXPECT_EQ(overlaps[1].secondItem, QStringLiteral("lblNome"));
}

// Texts that fit are measured from the glyph table; the lines must be those Qt's layout gives,
// at the edge of the width too.
TEST(TextMeasure, WrapsWhereQtsTextLayoutBreaks) {
    // This builds the reference lines from QTextLayout on the same layout device. The width is
    // converted from millimetres to device dots, and trailing whitespace is stripped from each
    // line before comparing.
    const auto layoutLines = [](const QFont& font, const QString& text, double widthMm) {
        QStringList lines;
        QTextLayout layout(text, font, &layoutDevice());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(widthMm * kLayoutDotsPerMm);
            lines << text.mid(line.textStart(), line.textLength())
                         .remove(QRegularExpression(QStringLiteral("\\s+$")));
        }
        layout.endLayout();
        return lines;
    };
    // Two font families are used, since glyph widths and break positions differ between them.
    for (const char* family : {"Liberation Sans", "DejaVu Sans"}) {
        FontStyle style;
        style.family = QString::fromLatin1(family);
        style.pointSize = 7;
        const TextMeasure measure({style});
        const QFont font(style.toFont(), &layoutDevice());
        for (const char* sample : {"Secretaria Municipal de Educação", "fiscal final do ofício",
                                   "  recuo no início", "espaços no fim   "}) {
            const QString text = QString::fromUtf8(sample);
            // Trailing spaces are dropped only for measuring, so the exact width is that of the
            // visible text. The full text, spaces included, is what gets wrapped.
            QString trimmed = text;
            while (trimmed.back().isSpace())
                trimmed.chop(1);
            const double width = measure.width(0, trimmed);
            // The text is wrapped at its exact width, a thousandth of a millimetre on either side,
            // and half the width, where breaks are most likely to differ.
            for (const double widthMm : {width, width - 0.001, width + 0.001, width / 2}) {
                EXPECT_EQ(measure.wrap(0, text, widthMm), layoutLines(font, text, widthMm))
                    << family << ": " << sample << " in " << widthMm << " mm";
            }
        }
    }
}
