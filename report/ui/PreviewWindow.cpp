/*
 * A dialog that pages through an already laid-out PageSet, shown in a PageView inside a scroll
 * area. It offers navigation, zoom presets, case-insensitive text search, and printing and PDF
 * export through the report. The dialog owns the pages, moved in, and the view draws from them by
 * reference. Page changes go through goToPage, which clamps the page and then updates the spin box
 * and the page total. Search text, page and primitive index persist between calls, so repeating a
 * search steps to the next match.
 */
#include "report/ui/PreviewWindow.h"

#include "report/core/ReportError.h"
#include "report/ui/PageView.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace qarvel::report::ui {

namespace {

const struct {
    const char* caption;
    double zoom; // 0: fit width, -1: fit page
} kZooms[] = {{"Largura da página", 0},
              {"Página inteira", -1},
              {"50%", 0.5},
              {"75%", 0.75},
              {"100%", 1},
              {"150%", 1.5},
              {"200%", 2}};

} // namespace

PreviewWindow::PreviewWindow(Report& report, PageSet pages, QWidget* parent)
    : QDialog(parent), m_report(report), m_pages(std::move(pages)) {
    const QString name = report.printSettings().documentName;
    setWindowTitle(name.isEmpty() ? QStringLiteral("Visualização do relatório")
                                  : QStringLiteral("Visualização - %1").arg(name));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1000, 750);

    auto* toolbar = new QToolBar(this);
    toolbar->addAction(QStringLiteral("Primeira"), this, [this] { goToPage(0); });
    toolbar->addAction(QStringLiteral("Anterior"), this, [this] { goToPage(currentPage() - 1); });
    m_pageBox = new QSpinBox(this);
    m_pageBox->setObjectName(QStringLiteral("pageBox"));
    // The range is at least 1, so an empty page set still gives the spin box a valid range.
    m_pageBox->setRange(1, std::max(1, pageCount()));
    toolbar->addWidget(m_pageBox);
    m_pageTotal = new QLabel(this);
    toolbar->addWidget(m_pageTotal);
    toolbar->addAction(QStringLiteral("Próxima"), this, [this] { goToPage(currentPage() + 1); });
    toolbar->addAction(QStringLiteral("Última"), this, [this] { goToPage(pageCount() - 1); });
    toolbar->addSeparator();
    m_zoomBox = new QComboBox(this);
    for (const auto& zoom : kZooms)
        m_zoomBox->addItem(QString::fromUtf8(zoom.caption));
    toolbar->addWidget(m_zoomBox);
    toolbar->addSeparator();
    m_findEdit = new QLineEdit(this);
    m_findEdit->setPlaceholderText(QStringLiteral("Localizar texto"));
    m_findEdit->setMaximumWidth(220);
    toolbar->addWidget(m_findEdit);
    toolbar->addAction(QStringLiteral("Localizar"), this, [this] {
        // Only the button reports a failed search; pressing Enter in the field searches the same
        // way but silently.
        if (!findText(m_findEdit->text()))
            m_status->setText(QStringLiteral("Texto não encontrado."));
    });
    toolbar->addSeparator();
    toolbar->addAction(QStringLiteral("Imprimir"), this, [this] {
        try {
            print();
        } catch (const ReportError& e) {
            showError(e.text());
        }
    });
    toolbar->addAction(QStringLiteral("Exportar PDF"), this, [this] {
        const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar para PDF"),
                                                          QString(), QStringLiteral("PDF (*.pdf)"));
        if (file.isEmpty())
            return;
        try {
            exportPdf(file);
        } catch (const ReportError& e) {
            showError(e.text());
        }
    });
    toolbar->addAction(QStringLiteral("Fechar"), this, &QDialog::accept);

    // The view reads this dialog's own copy of the pages, which lasts as long as the dialog.
    m_view = new PageView(m_pages, this);
    m_scroll = new QScrollArea(this);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setWidget(m_view);
    m_status = new QLabel(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolbar);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(m_status);

    // The spin box counts from 1, while goToPage takes a page index from 0.
    connect(m_pageBox, qOverload<int>(&QSpinBox::valueChanged), this,
            [this](int value) { goToPage(value - 1); });
    connect(m_zoomBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &PreviewWindow::applyZoomChoice);
    connect(m_findEdit, &QLineEdit::returnPressed, this, [this] { findText(m_findEdit->text()); });
    new QShortcut(QKeySequence::MoveToNextPage, this, [this] { goToPage(currentPage() + 1); });
    new QShortcut(QKeySequence::MoveToPreviousPage, this, [this] { goToPage(currentPage() - 1); });

    // Index 4 is 100%. Setting it after the connect triggers applyZoomChoice, so the view starts
    // at zoom 1.
    m_zoomBox->setCurrentIndex(4);
    updateControls();
}

int PreviewWindow::currentPage() const {
    return m_view->page();
}

void PreviewWindow::goToPage(int page) {
    if (pageCount() == 0)
        return;
    // Requests past either end are clamped: Previous on the first page asks for −1 and stays on 0.
    m_view->setPage(std::clamp(page, 0, pageCount() - 1));
    updateControls();
}

double PreviewWindow::zoom() const {
    return m_view->zoom();
}

void PreviewWindow::setZoom(double zoom) {
    m_view->setZoom(zoom);
    updateControls();
}

void PreviewWindow::fitWidth() {
    if (pageCount() == 0)
        return;
    const double widthMm = m_pages.pages[std::size_t(currentPage())].size.width();
    // 30 pixels are kept clear. Zoom is what remains divided by the page width at zoom 1: with a
    // 210 mm page at 96 dpi (about 794 px) and an 824 px viewport, the zoom is about 1.0.
    const double available = m_scroll->viewport()->width() - 30;
    setZoom(available / (widthMm * logicalDpiX() / 25.4));
}

void PreviewWindow::fitPage() {
    if (pageCount() == 0)
        return;
    const QSizeF size = m_pages.pages[std::size_t(currentPage())].size * (logicalDpiX() / 25.4);
    const QSize available = m_scroll->viewport()->size() - QSize(30, 30);
    // Taking the smaller ratio makes both the width and the height fit.
    setZoom(std::min(available.width() / size.width(), available.height() / size.height()));
}

void PreviewWindow::applyZoomChoice(int index) {
    if (index < 0 || index >= int(std::size(kZooms)))
        return;
    // 0 and −1 pick the fit modes, and any other value is used as the factor itself.
    if (kZooms[index].zoom == 0)
        fitWidth();
    else if (kZooms[index].zoom < 0)
        fitPage();
    else
        setZoom(kZooms[index].zoom);
}

bool PreviewWindow::findText(const QString& text) {
    if (text.isEmpty() || pageCount() == 0)
        return false;
    // A different text, ignoring case, restarts from the current page's first primitive; the same
    // text continues after the last match.
    if (text.compare(m_foundText, Qt::CaseInsensitive) != 0) {
        m_foundText = text;
        m_foundPage = currentPage();
        m_foundIndex = -1;
    }
    const int pages = pageCount();
    // After a failed search m_foundPage is −1, so repeating the same text starts again from the
    // first page.
    int page = std::max(m_foundPage, 0);
    int index = m_foundIndex + 1;
    // Every page once, and the start page again up to where the search began.
    for (int step = 0; step <= pages; ++step) {
        const auto& primitives = m_pages.pages[std::size_t(page)].primitives;
        for (; index < int(primitives.size()); ++index) {
            const Primitive& p = primitives[std::size_t(index)];
            if (p.kind == PrimitiveKind::Text && p.text.contains(text, Qt::CaseInsensitive)) {
                m_foundPage = page;
                m_foundIndex = index;
                goToPage(page);
                m_view->setHighlight(p.rect);
                // The match's centre is converted from millimetres to view pixels at the current
                // zoom, so the scroll area can bring it into view with an 80-pixel margin.
                const QPointF centre = p.rect.center() * (m_view->logicalDpiX() / 25.4 * zoom());
                m_scroll->ensureVisible(int(centre.x()), int(centre.y()), 80, 80);
                m_status->setText(QStringLiteral("Página %1").arg(page + 1));
                return true;
            }
        }
        page = (page + 1) % pages;
        index = 0;
    }
    // With nothing found, the search state is reset and the highlight cleared.
    m_foundPage = -1;
    m_foundIndex = -1;
    m_view->setHighlight(QRectF());
    return false;
}

QRectF PreviewWindow::foundRect() const {
    if (m_foundPage < 0)
        return QRectF();
    // Valid only while m_foundPage is at least 0, when m_foundIndex also points at the matched
    // primitive.
    return m_pages.pages[std::size_t(m_foundPage)].primitives[std::size_t(m_foundIndex)].rect;
}

void PreviewWindow::print() {
    // Printing and export use the pages as they were laid out, not a fresh layout.
    m_report.sendToPrinter(m_pages);
}

void PreviewWindow::exportPdf(const QString& fileName) {
    m_report.exportPdf(m_pages, fileName);
}

void PreviewWindow::updateControls() {
    // The blocker stops setValue from emitting valueChanged back into goToPage.
    const QSignalBlocker block(m_pageBox);
    m_pageBox->setValue(currentPage() + 1);
    m_pageTotal->setText(QStringLiteral(" de %1 ").arg(pageCount()));
}

void PreviewWindow::showError(const QString& text) {
    QMessageBox::warning(this, QStringLiteral("Atenção"), text);
}

} // namespace qarvel::report::ui
