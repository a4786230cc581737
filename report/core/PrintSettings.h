#pragma once

#include <QString>

#include <optional>

namespace qarvel::report {

// Where a report goes when it prints: the preview window, a printer or a PDF file.
enum class DeviceType { Screen, Printer, Pdf };

// "Screen", "Printer" and "PDF", in any letter case.
std::optional<DeviceType> deviceFromName(const QString& name);
QString deviceName(DeviceType device);

struct PrintSettings {
    DeviceType device = DeviceType::Screen;
    int copies = 1;
    QString printerName; // empty: the system's default printer
    bool showPrintDialog = true;
    QString documentName; // print job and preview caption
    // PDF device.
    QString outputFile;
    QString pdfAuthor;
    QString pdfTitle;
    QString pdfSubject;
    QString pdfKeywords;
    // When set, the printer device writes this PDF file (every copy) instead of printing:
    // for machines without a printer and for tests.
    QString printerRedirectFile;
};

} // namespace qarvel::report
