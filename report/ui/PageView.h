#pragma once

#include "report/core/PageRenderer.h"
#include "report/core/PageSet.h"

#include <QImage>
#include <QRectF>
#include <QWidget>

namespace qarvel::report::ui {

// One page of a laid-out report, drawn at a zoom factor, with an optional highlight.
class PageView : public QWidget {
    Q_OBJECT
public:
    explicit PageView(const PageSet& pages, QWidget* parent = nullptr);

    void setPage(int page);
    int page() const { return m_page; }
    // 1.0 is the page at its printed size on the screen.
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    // A rectangle in millimetres to mark, such as a text found; an empty one clears it.
    void setHighlight(const QRectF& rect);

    QSize sizeHint() const override;
    // The image the view shows, for tests that look at what is on screen.
    QImage pageImage() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double dotsPerMm() const;

    const PageSet& m_pages;
    PageRenderer m_renderer;
    int m_page = 0;
    double m_zoom = 1;
    QRectF m_highlight;
    mutable QImage m_cache;
    mutable int m_cachedPage = -1;
    mutable double m_cachedZoom = 0;
};

} // namespace qarvel::report::ui
