/*
 * Checks that PDF files for a package are put together correctly. joinPdfs takes a front document
 * rendered in memory plus PDF files named by path and returns the bytes of one document; the test
 * saves those bytes and inspects the result with the pdfinfo tool and with extracted text. A
 * broken input is expected to throw data::AppError. BackgroundPdfWriter takes keyed write
 * requests, and finish() hands back one result per key, each with its own error. The helpers build
 * documents that have one page per text and write raw bytes to disk.
 */
#include "data/error/Errors.h"
#include "package/BackgroundPdfWriter.h"
#include "package/MonthPackage.h"
#include "package/PdfJoin.h"
#include "report/core/PdfOutput.h"
#include "tests/support/ToolOutput.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qarvel;

namespace {

// A document of one page per text, each page printing its text.
report::PageSet pagesSaying(const QStringList& texts) {
    // Only one font is declared, at index 0, and every primitive points to it through font = 0.
    // Each text gets a page of its own, sized 210 by 297, holding one black text primitive in the
    // same rectangle.
    report::PageSet pages;
    pages.fonts = {report::FontStyle{}};
    for (const QString& text : texts) {
        report::Primitive primitive;
        primitive.rect = QRectF(20, 20, 150, 10);
        primitive.text = text;
        primitive.font = 0;
        primitive.color = Qt::black;
        pages.pages.push_back(report::Page{QSizeF(210, 297), {primitive}});
    }
    return pages;
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    // A failing ASSERT_TRUE here only returns from this helper, so the calling test goes on and
    // then fails later, on a missing or empty file.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The tests search this tool output for its "Pages:" and "Author:" lines.
QString pdfInfo(const QString& file) {
    return test::toolOutput(QStringLiteral("pdfinfo"), {file});
}

} // namespace

// The joined document has the front's pages and then each file's, in order, with their text
// still extractable and the document information given.
TEST(PdfJoin, CopiesEveryPageInOrderWithTheDocumentInformation) {
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("A.PDF"));
    const QString second = dir.filePath(QStringLiteral("B.PDF"));
    report::writePdf(
        pagesSaying({QStringLiteral("primeiro anexo 1"), QStringLiteral("primeiro anexo 2")}),
        first, report::PdfDocumentInfo{QStringLiteral("A"), QStringLiteral("x")});
    report::writePdf(pagesSaying({QStringLiteral("segundo anexo")}), second,
                     report::PdfDocumentInfo{QStringLiteral("B"), QStringLiteral("x")});
    // The front is passed in as bytes, rendered with empty document information. The attachments
    // are passed as paths to files on disk.
    const QByteArray front = report::renderPdf(pagesSaying({QStringLiteral("capa do pacote")}), {});

    const QString joined = dir.filePath(QStringLiteral("PACOTE.PDF"));
    writeBytes(joined, package::joinPdfs(front, {first, second},
                                         report::PdfDocumentInfo{
                                             QStringLiteral("Pacote de anexos - Março de 2026"),
                                             QStringLiteral("Prefeitura")}));

    const QString info = pdfInfo(joined);
    // Four pages are expected: one from the front, two from A.PDF and one from B.PDF.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+4\\n"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Pacote de anexos - Março de 2026")))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Author:\\s+Prefeitura"))));
    const QString text = test::pdfText(joined);
    const QStringList order{QStringLiteral("capa do pacote"), QStringLiteral("primeiro anexo 1"),
                            QStringLiteral("primeiro anexo 2"), QStringLiteral("segundo anexo")};
    // The start value of -1 lets the first text be found at index 0. Each later text must then
    // appear after the one before it. indexOf returns -1 for a missing text, and -1 is never
    // greater than at, so a missing text also fails.
    qsizetype at = -1;
    for (const QString& expected : order) {
        const qsizetype found = text.indexOf(expected);
        EXPECT_GT(found, at) << expected.toStdString() << "\n" << text.toStdString();
        at = found;
    }
}

// A file that is not a PDF (or is gone) stops the join with a message naming it.
TEST(PdfJoin, RefusesAFileThatIsNotAPdf) {
    QTemporaryDir dir;
    const QString damaged = dir.filePath(QStringLiteral("ANEXO_01.PDF"));
    writeBytes(damaged, QByteArrayLiteral("isto não é um PDF"));
    const QByteArray front = report::renderPdf(pagesSaying({QStringLiteral("capa")}), {});
    // The first case is a file holding bytes that are not a PDF. The second is a path that was
    // never created. Both must throw.
    for (const QString& file : {damaged, dir.filePath(QStringLiteral("SUMIU.PDF"))}) {
        try {
            package::joinPdfs(front, {file}, {});
            // This line is reached only when joinPdfs returned without throwing.
            ADD_FAILURE() << "juntou " << file.toStdString();
        } catch (const data::AppError& error) {
            // The expected prefix uses the path in native-separator form, so on Windows the
            // message must show backslashes.
            EXPECT_TRUE(error.text().startsWith(
                QStringLiteral("Não foi possível montar o PDF do pacote com %1: ")
                    .arg(QDir::toNativeSeparators(file))))
                << error.text().toStdString();
        }
    }
}

// The files drawn on the writer's thread are whole PDFs, told in the order given; one that
// cannot be written is told with its Portuguese reason and does not keep the others from
// being written.
TEST(BackgroundPdfWriter, WritesEachFileAndTellsWhichFailed) {
    QTemporaryDir dir;
    package::BackgroundPdfWriter writer;
    // The folder nao-existe is never created, so the write for key 1 cannot succeed.
    const QString missingFolder = dir.filePath(QStringLiteral("nao-existe/ANEXO_02.PDF"));
    writer.write(0, pagesSaying({QStringLiteral("anexo zero")}),
                 dir.filePath(QStringLiteral("ANEXO_00.PDF")), {});
    writer.write(1, pagesSaying({QStringLiteral("anexo um")}), missingFolder, {});
    writer.write(2, pagesSaying({QStringLiteral("anexo dois"), QStringLiteral("segunda")}),
                 dir.filePath(QStringLiteral("ANEXO_02.PDF")), {});
    // finish() returns every result, and the loop below requires them in key order 0, 1, 2.
    const std::vector<package::BackgroundPdfWriter::Finished> finished = writer.finish();

    ASSERT_EQ(finished.size(), 3u);
    for (std::size_t key = 0; key < finished.size(); ++key) {
        EXPECT_EQ(finished[key].key, key);
        // Of the three results, only key 1 may carry an error.
        EXPECT_EQ(bool(finished[key].error), key == 1) << key;
    }
    const QString told = package::describeError(finished[1].error);
    EXPECT_TRUE(told.startsWith(QStringLiteral("Não foi possível gravar o arquivo")))
        << told.toStdString();
    EXPECT_TRUE(test::pdfText(dir.filePath(QStringLiteral("ANEXO_00.PDF")))
                    .contains(QStringLiteral("anexo zero")));
    EXPECT_TRUE(pdfInfo(dir.filePath(QStringLiteral("ANEXO_02.PDF")))
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
    // The failed write must leave no file behind.
    EXPECT_FALSE(QFile::exists(missingFolder));
    // After finish() has handed out the results, takeFinished() has nothing left to give.
    EXPECT_TRUE(writer.takeFinished().empty());
}
