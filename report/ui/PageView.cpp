/*
 * Shows one page of a PageSet by rendering it through a PageRenderer into an off-screen image at
 * the current zoom. That image is then drawn with a drop shadow and an optional translucent
 * highlight. The image is cached by page and zoom, so repaints that change neither reuse it.
 * sizeHint, rendering and the highlight all share one dots-per-millimetre factor. The PageSet is
 * held by reference and must outlive the view.
 */
#include "report/ui/PageView.h"

#include <QPainter>

namespace qarvel::report::ui {

PageView::PageView(const PageSet& pages, QWidget* parent)
    : QWidget(parent), m_pages(pages), m_renderer(pages) {
    setBackgroundRole(QPalette::Dark);
    setAutoFillBackground(true);
}

// Changing the page drops the highlight, since its rectangle belonged to the old page.
void PageView::setPage(int page) {
    if (page == m_page)
        return;
    m_page = page;
    m_highlight = QRectF();
    update();
}

void PageView::setZoom(double zoom) {
    // Resizing to the new hint lets an enclosing scroll area update its scroll range.
    m_zoom = std::clamp(zoom, 0.1, 8.0);
    updateGeometry();
    resize(sizeHint());
    update();
}

void PageView::setHighlight(const QRectF& rect) {
    m_highlight = rect;
    update();
}

double PageView::dotsPerMm() const {
    // At 96 dpi and zoom 1 this is about 3.78 dots per millimetre; at zoom 1.5 it is about 5.67.
    return logicalDpiX() / 25.4 * m_zoom;
}

QSize PageView::sizeHint() const {
    if (m_pages.pages.empty())
        return QSize(200, 200);
    const QSizeF size = m_pages.pages[std::size_t(m_page)].size * dotsPerMm();
    // The 20 extra pixels are a 10-pixel margin on each side, since the image is drawn at (10,
    // 10); this also leaves room for the 3-pixel shadow.
    return QSize(int(size.width()) + 20, int(size.height()) + 20);
}

QImage PageView::pageImage() const {
    if (m_pages.pages.empty())
        return QImage();
    if (m_cachedPage == m_page && m_cachedZoom == m_zoom)
        return m_cache;
    const double k = dotsPerMm();
    const QSizeF size = m_pages.pages[std::size_t(m_page)].size * k;
    QImage image(size.toSize(), QImage::Format_RGB32);
    // The image's resolution makes fonts in points come out at the zoomed size.
    const int dotsPerMetre = int(k * 1000 + 0.5);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    m_renderer.render(painter, m_page, k);
    painter.end();
    m_cache = image;
    m_cachedPage = m_page;
    m_cachedZoom = m_zoom;
    return m_cache;
}

void PageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QImage image = pageImage();
    if (image.isNull())
        return;
    const QPoint origin(10, 10);
    // A black rectangle offset 3 pixels down and right, under the image, forms the shadow.
    painter.fillRect(QRect(origin + QPoint(3, 3), image.size()), Qt::black);
    painter.drawImage(origin, image);
    if (!m_highlight.isEmpty()) {
        const double k = dotsPerMm();
        // The millimetre rectangle is scaled by the same factor and shifted by the origin. For
        // example, x = 20 mm at 3.78 dots per mm lands at 10 + 75.6 pixels.
        const QRectF mark(origin.x() + m_highlight.x() * k, origin.y() + m_highlight.y() * k,
                          m_highlight.width() * k, m_highlight.height() * k);
        painter.fillRect(mark, QColor(255, 200, 0, 90));
        painter.setPen(QPen(QColor(230, 120, 0), 1));
        painter.drawRect(mark);
    }
}

} // namespace qarvel::report::ui
