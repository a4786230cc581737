#pragma once

#include "data/format/Formatter.h"
#include "report/core/LayoutProgress.h"
#include "report/core/PageSet.h"
#include "report/core/PdfDocumentInfo.h"
#include "report/core/PrintSettings.h"
#include "report/core/ReportEvents.h"
#include "report/core/ReportLayout.h"
#include "report/source/DataSource.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <functional>

class QPrinter;

namespace qarvel::report {

// A report as a module holds it: the layout, the pipelines that feed it, the behaviour
// attached by name, and where it prints. Devices that need windows (the preview, the print
// dialog) are plugged in by the user interface; without them the report prints headless.
class Report {
public:
    using ScreenPresenter = std::function<void(Report&, const PageSet&)>;
    // Shows the print dialog for the printer; false when the user cancels.
    using PrintDialog = std::function<bool(QPrinter&)>;
    // Completes the pages once laid out, before any device gets them (a stamp in the margin).
    using PageFinisher = std::function<void(PageSet&)>;

    explicit Report(const format::Formatter& formatter = format::Formatter());

    ReportLayout& layout() { return m_layout; }
    const ReportLayout& layout() const { return m_layout; }
    void setLayout(ReportLayout layout) { m_layout = std::move(layout); }

    // Replaces the layout with a template file's (or a built-in one from the resources).
    void loadTemplate(const QString& path);
    void saveTemplate(const QString& path) const;
    // The file the designer saves to when the report saves as a template.
    const QString& templateFile() const { return m_templateFile; }
    void setTemplateFile(const QString& path) { m_templateFile = path; }
    bool saveAsTemplate() const { return m_saveAsTemplate; }
    void setSaveAsTemplate(bool on) { m_saveAsTemplate = on; }

    // The report does not own its pipelines; they must outlive every layout.
    void setPipeline(const QString& name, DataSource* source);
    DataSource* pipeline(const QString& name) const { return m_pipelines.value(name); }
    const QHash<QString, DataSource*>& pipelines() const { return m_pipelines; }

    ReportEvents& events() { return m_events; }
    const ReportEvents& events() const { return m_events; }
    PrintSettings& printSettings() { return m_settings; }
    const PrintSettings& printSettings() const { return m_settings; }
    const format::Formatter& formatter() const { return m_formatter; }

    // The date and time the system variables print; the current time when not set.
    void setPrintTime(const QDateTime& time) { m_printTime = time; }
    // The time set with setPrintTime(); invalid when the report prints the current time.
    const QDateTime& printTime() const { return m_printTime; }

    // Told of every page laid out and asked whether to stop, by layOut() and print().
    void setLayoutProgress(LayoutProgress progress) { m_progress = std::move(progress); }

    // Pages of positioned primitives, completed by the page finisher. Throws ReportError, and
    // LayoutCancelled when the progress asked to stop.
    PageSet layOut() const;
    // Lays the report out and sends it to the device of the print settings; nothing reaches
    // the device when the layout is cancelled.
    void print();
    // Sends pages already laid out to the printer or to a PDF file.
    void sendToPrinter(const PageSet& pages);
    void exportPdf(const PageSet& pages, const QString& fileName) const;
    // The title, author and stamp its PDF files carry.
    PdfDocumentInfo documentInfo() const;

    void setScreenPresenter(ScreenPresenter presenter) { m_presenter = std::move(presenter); }
    void setPrintDialog(PrintDialog dialog) { m_printDialog = std::move(dialog); }
    void setPageFinisher(PageFinisher finisher) { m_finisher = std::move(finisher); }

private:
    ReportLayout m_layout;
    QString m_templateFile;
    bool m_saveAsTemplate = false;
    QHash<QString, DataSource*> m_pipelines;
    ReportEvents m_events;
    PrintSettings m_settings;
    format::Formatter m_formatter;
    QDateTime m_printTime;
    LayoutProgress m_progress;
    ScreenPresenter m_presenter;
    PrintDialog m_printDialog;
    PageFinisher m_finisher;
};

} // namespace qarvel::report
