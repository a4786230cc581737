#pragma once

#include "report/ui/DesignDocument.h"

#include <QPointF>
#include <QRect>
#include <QWidget>

#include <optional>

namespace qarvel::report::ui {

// The bands of the body being designed, drawn to scale under millimetre rulers, each followed
// by a bar with its name. Click selects, Ctrl or Shift click adds to the selection, dragging on
// empty space selects by rectangle, dragging an item moves the selection, dragging its
// bottom-right handle resizes it, dragging a band's bar changes the band's height. Arrows move
// the selection by the grid step, Shift and arrows resize it, Delete removes it.
class DesignCanvas : public QWidget {
    Q_OBJECT
public:
    explicit DesignCanvas(DesignDocument& document, QWidget* parent = nullptr);

    void setZoom(double zoom);
    double zoom() const { return m_zoom; }

    // Where things are on the widget, for tests that drive it with the mouse.
    QRect itemRect(const QString& item) const;
    QRect bandBar(const QString& band) const;
    QRect bandArea(const QString& band) const;

    QSize sizeHint() const override;

signals:
    // Position of the mouse in the band under it, in millimetres.
    void pointerMoved(const QString& band, QPointF millimetres);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Drag { None, Move, Resize, BandHeight, Rubber };
    struct BandPlace {
        const Band* band = nullptr;
        QRectF area; // pixels
        QRectF bar;
    };

    double scale() const; // pixels per millimetre
    std::vector<BandPlace> places() const;
    std::optional<BandPlace> placeAt(QPoint point) const;
    QString itemAt(QPoint point) const;
    QRectF itemPixels(const BandPlace& place, const QRectF& bandRect) const;
    void paintRulers(QPainter& painter, const std::vector<BandPlace>& places) const;
    void paintItems(QPainter& painter, const std::vector<Item>& items, QPointF origin) const;
    void paintItem(QPainter& painter, const Item& item, const QRectF& rect) const;

    DesignDocument& m_document;
    double m_zoom = 1.5;
    Drag m_drag = Drag::None;
    QPoint m_pressAt;
    QRect m_rubber;
    QString m_dragBand;
};

} // namespace qarvel::report::ui
