#pragma once

#include "report/core/PageSet.h"
#include "report/core/Report.h"

#include <QDialog>
#include <QRectF>

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;

namespace qarvel::report::ui {

class PageView;

// The "Screen" device: the pages of a report with page navigation, zoom, text search across
// pages, printing and export to PDF.
class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    PreviewWindow(Report& report, PageSet pages, QWidget* parent = nullptr);

    int pageCount() const { return m_pages.pageCount(); }
    // Pages count from 0.
    int currentPage() const;
    void goToPage(int page);
    double zoom() const;
    void setZoom(double zoom);
    void fitWidth();
    void fitPage();

    // Finds the text (ignoring case) after the last match, page after page, starting over at
    // the first page; shows the page and marks the text. False when no page holds it.
    bool findText(const QString& text);
    int foundPage() const { return m_foundPage; }
    QRectF foundRect() const;

    // Throw ReportError; the buttons show the message instead.
    void print();
    void exportPdf(const QString& fileName);

    PageView* pageView() const { return m_view; }

private:
    void updateControls();
    void applyZoomChoice(int index);
    void showError(const QString& text);

    Report& m_report;
    PageSet m_pages;
    PageView* m_view = nullptr;
    QScrollArea* m_scroll = nullptr;
    QSpinBox* m_pageBox = nullptr;
    QLabel* m_pageTotal = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QLineEdit* m_findEdit = nullptr;
    QLabel* m_status = nullptr;
    QString m_foundText;
    int m_foundPage = -1;
    int m_foundIndex = -1;
};

} // namespace qarvel::report::ui
