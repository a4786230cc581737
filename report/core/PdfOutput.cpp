#include "report/core/PdfOutput.h"

#include "data/files/OutputFile.h"
#include "report/core/PageRenderer.h"
#include "report/core/ReportError.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

namespace qarvel::report {

namespace {

QPageLayout pageLayout(const QSizeF& size) {
    return QPageLayout(QPageSize(size, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF());
}

} // namespace

QByteArray renderPdf(const PageSet& pages, const PdfDocumentInfo& info, int copies) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(info.title);
        writer.setCreator(info.creator);
        writer.setResolution(1200);
        if (!pages.pages.empty())
            writer.setPageLayout(pageLayout(pages.pages.front().size));
        QPainter painter;
        if (!painter.begin(&writer))
            throw ReportError(QStringLiteral("Não foi possível gerar o PDF do relatório."));
        const PageRenderer renderer(pages);
        const double dotsPerMm = writer.resolution() / 25.4;
        bool first = true;
        for (int copy = 0; copy < std::max(copies, 1); ++copy) {
            for (int page = 0; page < pages.pageCount(); ++page) {
                if (!first) {
                    writer.setPageLayout(pageLayout(pages.pages[std::size_t(page)].size));
                    writer.newPage();
                }
                first = false;
                renderer.render(painter, page, dotsPerMm);
            }
        }
        painter.end();
    }
    return withDocumentInfo(bytes, info);
}

void writePdf(const PageSet& pages, const QString& fileName, const PdfDocumentInfo& info,
              int copies) {
    if (fileName.isEmpty())
        throw ReportError(QStringLiteral("Nenhum arquivo foi indicado para gravar o PDF."));
    const QByteArray bytes = renderPdf(pages, info, copies);
    if (const std::optional<QString> failure = files::writeOutputFile(fileName, bytes)) {
        throw ReportError(
            QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(fileName, *failure));
    }
}

} // namespace qarvel::report
