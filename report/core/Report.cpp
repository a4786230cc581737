/*
 * Ties a layout, its pipelines, events and print settings to the output devices. layOut() runs
 * LayoutEngine and then the page finisher. print() lays the report out and dispatches on the
 * device. sendToPrinter() either redirects to a PDF file or prepares a QPrinter, offers the dialog
 * and calls printPages. The preview and dialog are optional callbacks.
 */
#include "report/core/Report.h"

#include "report/core/LayoutEngine.h"
#include "report/core/PdfOutput.h"
#include "report/core/PrinterOutput.h"
#include "report/core/ReportError.h"
#include "report/core/TemplateFile.h"

#include <QPrinter>

namespace qarvel::report {

Report::Report(const format::Formatter& formatter) : m_formatter(formatter) {}

void Report::loadTemplate(const QString& path) {
    m_layout = TemplateFile::load(path);
}

void Report::saveTemplate(const QString& path) const {
    TemplateFile::save(m_layout, path);
}

void Report::setPipeline(const QString& name, DataSource* source) {
    // A null source removes the pipeline, so setting null unbinds a name.
    if (source)
        m_pipelines.insert(name, source);
    else
        m_pipelines.remove(name);
}

PageSet Report::layOut() const {
    // The time is fixed once per layout, so every page prints the same moment.
    const QDateTime time = m_printTime.isValid() ? m_printTime : QDateTime::currentDateTime();
    PageSet pages =
        LayoutEngine(m_layout, m_pipelines, m_events, m_formatter, time, m_progress).run();
    // The finisher edits the pages before any device sees them.
    if (m_finisher)
        m_finisher(pages);
    return pages;
}

void Report::print() {
    switch (m_settings.device) {
    case DeviceType::Screen: {
        // The presenter is checked before laying out, so no layout work is wasted when no preview
        // exists.
        if (!m_presenter) {
            throw ReportError(
                QStringLiteral("Não há tela de visualização disponível para o relatório."));
        }
        const PageSet pages = layOut();
        m_presenter(*this, pages);
        return;
    }
    case DeviceType::Printer:
        sendToPrinter(layOut());
        return;
    case DeviceType::Pdf:
        exportPdf(layOut(), m_settings.outputFile);
        return;
    }
}

void Report::sendToPrinter(const PageSet& pages) {
    if (!m_settings.printerRedirectFile.isEmpty()) {
        // Redirected printing writes every copy into the PDF file and never touches a printer.
        writePdf(pages, m_settings.printerRedirectFile, documentInfo(), m_settings.copies);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!m_settings.printerName.isEmpty())
        printer.setPrinterName(m_settings.printerName);
    // Rejects printers that are invalid or would write a file instead of printing; the message
    // names the printer when one was requested.
    if (printer.outputFormat() != QPrinter::NativeFormat || !printer.isValid()) {
        const QString name = m_settings.printerName;
        throw ReportError(
            name.isEmpty() ? QStringLiteral("Nenhuma impressora está disponível.")
                           : QStringLiteral("A impressora \"%1\" não está disponível.").arg(name));
    }
    printer.setDocName(m_settings.documentName);
    printer.setCopyCount(std::max(m_settings.copies, 1));
    if (!pages.pages.empty())
        setPrinterPage(printer, pages.pages.front().size);
    // The dialog sees the paper and copies already set and may change them. Cancelling returns
    // without error, and the copy count is read back from the printer afterwards.
    if (m_settings.showPrintDialog && m_printDialog && !m_printDialog(printer))
        return;
    printPages(pages, printer, printer.copyCount());
}

PdfDocumentInfo Report::documentInfo() const {
    // Title and author fill the first two fields; subject and keywords are set by name.
    PdfDocumentInfo info{m_settings.pdfTitle, m_settings.pdfAuthor};
    info.subject = m_settings.pdfSubject;
    info.keywords = m_settings.pdfKeywords;
    return info;
}

void Report::exportPdf(const PageSet& pages, const QString& fileName) const {
    writePdf(pages, fileName, documentInfo());
}

} // namespace qarvel::report
