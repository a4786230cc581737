/*
 * Checks the PDF writer against Qt's own PDF engine and the poppler command-line tools.
 * samplePages builds one A4 page holding every primitive kind. The first test writes it both with
 * renderPdf and with QPdfWriter through PageRenderer, rasterizes both with pdftoppm and compares
 * them pixel by pixel. The other tests read written files back: extracted text, embedded subset
 * fonts from pdffonts, title, author, page size and page count from pdfinfo, and how many image
 * objects the bytes hold. The last test checks that GlyphTable claims only texts whose width it
 * can sum glyph by glyph, and that this sum matches Qt's measured advance.
 */
#include "report/core/GlyphTable.h"
#include "report/core/LayoutDevice.h"
#include "report/core/PageRenderer.h"
#include "report/core/PdfOutput.h"
#include "tests/support/TempDir.h"
#include "tests/support/ToolOutput.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace qarvel::report;
using namespace qarvel::test;

namespace {

// Builds a style; Primitive::font below is an index into PageSet::fonts, which holds these styles.
FontStyle font(const char* family, double points, bool bold = false, bool underline = false) {
    FontStyle style;
    style.family = QString::fromLatin1(family);
    style.pointSize = points;
    style.bold = bold;
    style.underline = underline;
    return style;
}

// Text primitive: flags take Qt alignment and Qt::TextSingleLine bits, and fontIndex picks an
// entry of pages.fonts.
Primitive text(const QString& value, const QRectF& rect, int fontIndex, int flags,
               const QColor& color = Qt::black) {
    Primitive p;
    p.kind = PrimitiveKind::Text;
    p.text = value;
    p.rect = rect;
    p.font = fontIndex;
    p.flags = flags;
    p.color = color;
    return p;
}

Primitive shape(PrimitiveKind kind, const QRectF& rect, double penWidth,
                const QColor& fill = QColor()) {
    Primitive p;
    p.kind = kind;
    p.rect = rect;
    p.penWidth = penWidth;
    p.color = Qt::darkBlue;
    p.fill = fill;
    return p;
}

// A transparent 40×40 picture with a filled circle; its alpha channel is why the copies test
// expects an image and a mask.
QImage logo() {
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setBrush(QColor(0, 120, 60));
    painter.drawEllipse(QRectF(2, 2, 36, 36));
    return image;
}

// A page with every kind of primitive the layout makes, texts in every alignment, accents (their
// glyphs are made of other glyphs), a font that joins "fi", several lines, a text too wide for
// its box, a colour and an underline.
PageSet samplePages() {
    PageSet pages;
    // Indices 0 to 3: regular, bold, a face that joins "fi", and an underlined serif.
    pages.fonts = {font("Liberation Sans", 8), font("Liberation Sans", 10, true),
                   font("DejaVu Sans", 9), font("Liberation Serif", 9, false, true)};
    Page page;
    // 210 × 297 mm, which pdfinfo reports in points: 210 / 25.4 × 72 = 595.28 and 297 / 25.4 × 72
    // = 841.89.
    page.size = QSizeF(210, 297);
    const int single = Qt::TextSingleLine;
    auto& p = page.primitives;
    p.push_back(text(QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO DO VALE"),
                     QRectF(20, 10, 170, 6), 1, Qt::AlignHCenter | Qt::AlignVCenter | single));
    p.push_back(text(QStringLiteral("Exercício financeiro: ÁÉÍÓÚ âêô ãõ ç à"),
                     QRectF(20, 20, 120, 5), 0, Qt::AlignLeft | Qt::AlignTop | single));
    p.push_back(text(QStringLiteral("1.234.567,89"), QRectF(140, 20, 50, 5), 0,
                     Qt::AlignRight | Qt::AlignBottom | single, Qt::darkRed));
    p.push_back(text(QStringLiteral("Ofício final da fiscalização"), QRectF(20, 30, 120, 5), 2,
                     Qt::AlignLeft | Qt::AlignTop | single));
    p.push_back(text(QStringLiteral("Primeira linha\nSegunda linha mais longa"),
                     QRectF(20, 40, 80, 12), 0, Qt::AlignRight | Qt::AlignVCenter));
    p.push_back(text(QStringLiteral("UM TEXTO LONGO DEMAIS PARA A SUA CAIXA ESTREITA"),
                     QRectF(110, 40, 30, 5), 0, Qt::AlignLeft | Qt::AlignTop | single));
    p.push_back(text(QStringLiteral("Sublinhado em serifa"), QRectF(20, 60, 80, 6), 3,
                     Qt::AlignLeft | Qt::AlignVCenter | single));
    p.push_back(shape(PrimitiveKind::Line, QRectF(QPointF(20, 70), QPointF(190, 70)), 1));
    p.push_back(
        shape(PrimitiveKind::Rectangle, QRectF(20, 75, 40, 15), 0.5, QColor(230, 230, 230)));
    p.push_back(shape(PrimitiveKind::RoundedRectangle, QRectF(70, 75, 40, 15), 1));
    p.push_back(shape(PrimitiveKind::Ellipse, QRectF(120, 75, 30, 15), 0, QColor(250, 200, 0)));
    Primitive image;
    image.kind = PrimitiveKind::Image;
    image.rect = QRectF(160, 75, 15, 15);
    image.image = logo();
    p.push_back(image);
    p.push_back(text(QStringLiteral("Texto após as figuras"), QRectF(20, 95, 80, 5), 0,
                     Qt::AlignLeft | Qt::AlignTop | single));
    pages.pages.push_back(page);
    return pages;
}

// The same pages drawn by Qt's own PDF engine through the painter renderer: the reference for
// where every mark belongs.
QByteArray qtPdf(const PageSet& pages) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // The writer's resolution is the layout resolution and PageRenderer draws at kLayoutDotsPerMm,
    // so layout millimetres land on the same page spots as in renderPdf; zero margins keep the
    // page origin at the paper corner.
    writer.setResolution(kLayoutDotsPerInch);
    writer.setPageLayout(QPageLayout(QPageSize(pages.pages.front().size, QPageSize::Millimeter),
                                     QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    PageRenderer(pages).render(painter, 0, kLayoutDotsPerMm);
    painter.end();
    return bytes;
}

QImage rasterized(const QString& pdf, const QString& stem) {
    // Rasterizes at 100 dpi in grayscale; with -singlefile, pdftoppm names its output as the stem
    // plus .pgm, and if it fails the returned image is null, which the caller asserts against.
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-gray"),
                       QStringLiteral("-singlefile"), pdf, stem});
    return QImage(stem + QStringLiteral(".pgm"));
}

void writeFile(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    // ASSERT_TRUE works here because the helper returns void; on failure it only leaves this
    // helper, and the calling test keeps running.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(PdfDocument, DrawsEveryPrimitiveWhereQtsPdfEngineDrawsIt) {
    const PageSet pages = samplePages();
    TempDir dir;
    const QString ours = dir.file(QStringLiteral("ours.pdf"));
    const QString theirs = dir.file(QStringLiteral("qt.pdf"));
    writeFile(ours, renderPdf(pages, {}));
    writeFile(theirs, qtPdf(pages));

    const QImage a = rasterized(ours, dir.file(QStringLiteral("ours")));
    const QImage b = rasterized(theirs, dir.file(QStringLiteral("qt")));
    ASSERT_FALSE(a.isNull());
    // Both PDFs have the same page size, so their rasters must match in size before pixels can be
    // compared.
    ASSERT_EQ(a.size(), b.size());
    int inked = 0;
    int different = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const int ga = qGray(a.pixel(x, y));
            const int gb = qGray(b.pixel(x, y));
            // A pixel counts as inked when either image is dark there, so a mark present in only
            // one still counts.
            if (ga < 250 || gb < 250)
                ++inked;
            // A gap above 96 of 255 grey levels means a mark in one image and not the other, not
            // merely softer shading.
            if (std::abs(ga - gb) > 96)
                ++different;
        }
    }
    // More than 2000 inked pixels shows the page was really drawn; the allowance below is one
    // differing pixel per 500 inked, e.g. 29 for 15000.
    ASSERT_GT(inked, 2000);
    // Edges may be shaded a little differently; a misplaced, missing or extra mark is not.
    EXPECT_LT(different, inked / 500) << "inked " << inked << ", different " << different;
}

TEST(PdfDocument, EmbedsSubsetFontsWhoseTextCanBeExtracted) {
    TempDir dir;
    const QString file = dir.file(QStringLiteral("a.pdf"));
    // Title and author go into the document info, which pdfinfo reads back.
    writePdf(samplePages(), file, {QStringLiteral("Título"), QStringLiteral("Autor")});

    const QString text = pdfText(file);
    for (const char* expected :
         {"PREFEITURA MUNICIPAL DE SÃO JOÃO DO VALE", "Exercício financeiro: ÁÉÍÓÚ âêô ãõ ç à",
          "1.234.567,89", "Ofício final da fiscalização", "Primeira linha",
          "Segunda linha mais longa", "Sublinhado em serifa", "Texto após as figuras"}) {
        // Accented letters and the "fi" ligature must extract back as the same Unicode text.
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }
    const QString fonts = toolOutput(QStringLiteral("pdffonts"), {file});
    for (const char* face :
         {"LiberationSans\\b", "LiberationSans-Bold", "DejaVuSans\\b", "LiberationSerif\\b"}) {
        // One pdffonts row per face: six capital letters and a plus sign mark a subset, the type
        // is CID TrueType, and the three yes columns are embedded, subset and Unicode map.
        const QRegularExpression row(QStringLiteral("[A-Z]{6}\\+%1.*CID TrueType.*yes yes yes")
                                         .arg(QString::fromLatin1(face)));
        EXPECT_TRUE(fonts.contains(row)) << face << "\n" << fonts.toStdString();
    }
    const QString info = toolOutput(QStringLiteral("pdfinfo"), {file});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Título"))));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Author:\\s+Autor"))));
    // A4 in points, as derived in samplePages.
    EXPECT_TRUE(
        info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595\\.28 x 841\\.89"))))
        << info.toStdString();
}

TEST(PdfDocument, RepeatsThePagesForEachCopyAndStoresTheImageOnce) {
    PageSet pages = samplePages();
    pages.pages.push_back(pages.pages.front());
    // Two pages printed as three copies give six pages, while the logo, drawn six times, must be
    // stored once.
    const QByteArray pdf = renderPdf(pages, {}, 3);
    TempDir dir;
    const QString file = dir.file(QStringLiteral("c.pdf"));
    writeFile(file, pdf);
    EXPECT_TRUE(toolOutput(QStringLiteral("pdfinfo"), {file})
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+6\\n"))));
    // The logo and its transparency mask.
    EXPECT_EQ(pdf.count("/Subtype /Image"), 2);
}

TEST(PdfDocument, AnEmptyPageSetIsOneBlankSheet) {
    TempDir dir;
    const QString file = dir.file(QStringLiteral("e.pdf"));
    // Even with no pages, the file must hold a single blank page.
    writePdf(PageSet{}, file, {});
    EXPECT_TRUE(toolOutput(QStringLiteral("pdfinfo"), {file})
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
}

TEST(GlyphTable, GivesTheShapedWidthOrLeavesTheTextToShaping) {
    // covered tells whether the table may measure the text by adding glyph advances; when it does,
    // width must equal Qt's horizontalAdvance, while the false cases are left to Qt's shaping.
    struct Case {
        const char* family;
        const char* text;
        bool covered;
    } cases[] = {
        {"Liberation Sans", "Exercício de 2026: R$ 1.234,56 – “nota” …", true},
        {"Liberation Sans", "fi fl ffi", true}, // no joined letters in this face
        {"DejaVu Sans", "Ofício", true},
        {"DejaVu Sans", "final", false},       // "fi" becomes one glyph
        {"Liberation Sans", "a\u0301", false}, // a combining accent is placed by shaping
        {"Liberation Sans", "linha\tcom tabulação", false},
        {"Liberation Sans", "\u05E9\u05DC\u05D5\u05DD", false}, // right to left
        {"Liberation Sans", "中文", false},
    };
    for (const Case& c : cases) {
        const auto table = GlyphTable::of(font(c.family, 7));
        const QString value = QString::fromUtf8(c.text);
        EXPECT_EQ(table->covers(value), c.covered) << c.family << ": " << c.text;
        if (c.covered) {
            // Measured on the same device the layout uses, so both widths are in the same units.
            const QFontMetricsF metrics(table->font(), &layoutDevice());
            EXPECT_DOUBLE_EQ(table->width(value), metrics.horizontalAdvance(value)) << c.text;
        }
    }
}
