/*
 * Draws the current body of a DesignDocument as a vertical stack of bands. Each band is a white
 * area scaled from millimetres to pixels and followed by a caption bar, with a millimetre ruler
 * along the top and a ruler strip on the left. places() recomputes every band's pixel rectangles
 * from the document on each call, and painting, hit-testing and the public rectangle queries all
 * go through it, so nothing goes stale after a change. A left-button press picks a drag mode,
 * mouse moves turn the offset from the press point into gesture calls on the document, and release
 * ends the gesture or applies a rubber-band selection.
 */
#include "report/ui/DesignCanvas.h"

#include "report/ui/Captions.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace qarvel::report::ui {

namespace {

// Width in pixels of the left ruler and height of the top ruler; bands start this far in from both
// edges.
constexpr int kRuler = 24;
// Height in pixels of the caption bar drawn under each band.
constexpr int kBar = 18;
// Blank pixels added past the right edge and below the last bar in sizeHint().
constexpr int kMargin = 8;
// Side in pixels of the square resize handle.
constexpr int kHandle = 8;

// Square centred on the rectangle's bottom-right corner, e.g. a corner at (100, 50) gives an 8 by
// 8 square starting at (96, 46).
QRect handleOf(const QRect& rect) {
    return QRect(rect.bottomRight() - QPoint(kHandle / 2, kHandle / 2), QSize(kHandle, kHandle));
}

} // namespace

DesignCanvas::DesignCanvas(DesignDocument& document, QWidget* parent)
    : QWidget(parent), m_document(document) {
    // Strong focus lets arrow and Delete keys reach keyPressEvent after a click.
    setFocusPolicy(Qt::StrongFocus);
    // Tracking delivers moves with no button held, so pointerMoved reports the position while
    // merely hovering.
    setMouseTracking(true);
    // Layout edits can change band heights and page width, so the size is recomputed; selection
    // changes only need a repaint.
    auto refresh = [this] {
        updateGeometry();
        resize(sizeHint());
        update();
    };
    connect(&m_document, &DesignDocument::changed, this, refresh);
    connect(&m_document, &DesignDocument::selectionChanged, this, qOverload<>(&QWidget::update));
    resize(sizeHint());
}

void DesignCanvas::setZoom(double zoom) {
    // Zoom is kept within 0.25 to 6; the size hint depends on scale(), so the widget is resized
    // along with it.
    m_zoom = std::clamp(zoom, 0.25, 6.0);
    updateGeometry();
    resize(sizeHint());
    update();
}

double DesignCanvas::scale() const {
    // Zoom times logical dots per inch over 25.4 mm per inch gives pixels per millimetre, e.g. 1.5
    // × 96 / 25.4 ≈ 5.67.
    return m_zoom * logicalDpiX() / 25.4;
}

// Stacks bands top to bottom. Each area starts at x = kRuler and is band.height × scale tall, and
// its bar spans from x = 0 so it also covers the left ruler. With scale 5 and bands of 20 and 10
// mm, the first area covers y 24 to 124, its bar 124 to 142, and the second area 142 to 192. The
// band pointers point into the document's body and hold only until it changes.
std::vector<DesignCanvas::BandPlace> DesignCanvas::places() const {
    std::vector<BandPlace> out;
    const double width = m_document.layout().page.printableWidth() * scale();
    double y = kRuler;
    for (const Band& band : m_document.body().bands) {
        BandPlace place;
        place.band = &band;
        place.area = QRectF(kRuler, y, width, band.height * scale());
        y += place.area.height();
        place.bar = QRectF(0, y, kRuler + width, kBar);
        y += kBar;
        out.push_back(place);
    }
    return out;
}

QSize DesignCanvas::sizeHint() const {
    // Height ends at the last bar's bottom, or at the top ruler alone when there are no bands.
    const auto all = places();
    const double width = kRuler + m_document.layout().page.printableWidth() * scale() + kMargin;
    const double height = all.empty() ? kRuler : all.back().bar.bottom();
    return QSize(int(std::ceil(width)), int(std::ceil(height)) + kMargin);
}

// Only band areas count, so points over bars, rulers or the margin give nothing.
std::optional<DesignCanvas::BandPlace> DesignCanvas::placeAt(QPoint point) const {
    for (const BandPlace& place : places()) {
        if (place.area.contains(point))
            return place;
    }
    return std::nullopt;
}

// Maps a band-relative millimetre rectangle to widget pixels by scaling it and offsetting it by
// the band area's corner.
QRectF DesignCanvas::itemPixels(const BandPlace& place, const QRectF& r) const {
    const double k = scale();
    return QRectF(place.area.x() + r.x() * k, place.area.y() + r.y() * k, r.width() * k,
                  r.height() * k);
}

// bandRect already adds the offsets of enclosing items. An unknown name gives a null band, which
// matches no place, so the result is an empty rectangle.
QRect DesignCanvas::itemRect(const QString& item) const {
    const Band* band = m_document.bandOf(item);
    for (const BandPlace& place : places()) {
        if (place.band == band)
            return itemPixels(place, m_document.bandRect(item)).toAlignedRect();
    }
    return QRect();
}

// The first band with that name wins; an unknown name gives an empty rectangle.
QRect DesignCanvas::bandBar(const QString& band) const {
    for (const BandPlace& place : places()) {
        if (place.band->name == band)
            return place.bar.toAlignedRect();
    }
    return QRect();
}

QRect DesignCanvas::bandArea(const QString& band) const {
    for (const BandPlace& place : places()) {
        if (place.band->name == band)
            return place.area.toAlignedRect();
    }
    return QRect();
}

// Finds the topmost item under a widget point within the band area there, working in millimetres
// relative to the band.
QString DesignCanvas::itemAt(QPoint point) const {
    const auto place = placeAt(point);
    if (!place)
        return QString();
    const double k = scale();
    const QPointF mm = (QPointF(point) - place->area.topLeft()) / k;
    // Two pixels of tolerance expressed in millimetres, so it stays the same on screen at any
    // zoom.
    const double slack = 2 / k; // thin lines are hard to hit
    std::function<QString(const std::vector<Item>&, QPointF)> search =
        [&](const std::vector<Item>& items, QPointF origin) -> QString {
        // Later items are drawn later and so lie on top, hence the reverse walk. Children sit at
        // offsets from their parent's top-left and are searched before the parent, so a label
        // inside a region is found rather than the region.
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            const QRectF rect = it->geometry.translated(origin);
            const QString inner = search(it->children, rect.topLeft());
            if (!inner.isEmpty())
                return inner;
            if (rect.adjusted(-slack, -slack, slack, slack).contains(mm))
                return it->name;
        }
        return QString();
    };
    return search(place->band->items, QPointF());
}

void DesignCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Mid fills everything outside the bands, including behind the rulers and the margin.
    painter.fillRect(rect(), palette().color(QPalette::Mid));
    const auto all = places();
    const double k = scale();
    const QString& selectedBand = m_document.selectedBand();
    for (const BandPlace& place : all) {
        painter.fillRect(place.area, Qt::white);
        // A line every 5 mm, darker every 10 mm.
        for (int mm = 5; mm * k < place.area.width(); mm += 5) {
            painter.setPen(QColor(0, 0, 0, mm % 10 ? 18 : 36));
            painter.drawLine(QPointF(place.area.left() + mm * k, place.area.top()),
                             QPointF(place.area.left() + mm * k, place.area.bottom()));
        }
        for (int mm = 5; mm * k < place.area.height(); mm += 5) {
            painter.setPen(QColor(0, 0, 0, mm % 10 ? 18 : 36));
            painter.drawLine(QPointF(place.area.left(), place.area.top() + mm * k),
                             QPointF(place.area.right(), place.area.top() + mm * k));
        }
        // Items are clipped to their band, so ones placed past its height or width don't spill
        // over the bar or the next band.
        painter.save();
        painter.setClipRect(place.area);
        paintItems(painter, place.band->items, place.area.topLeft());
        painter.restore();

        const bool selected = place.band->name == selectedBand;
        painter.fillRect(place.bar, selected ? QColor(120, 150, 200) : QColor(200, 200, 200));
        painter.setPen(Qt::black);
        QString caption = bandCaption(*place.band, m_document.body());
        // Hidden bands stay editable but are marked in the caption.
        if (!place.band->visible)
            caption += QStringLiteral(" (oculta)");
        painter.drawText(place.bar.adjusted(kRuler + 4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         caption);
    }
    // Selection frames are drawn after all bands and outside the clip, so they show even where an
    // item reaches past its band.
    painter.setPen(QPen(QColor(30, 90, 220), 1));
    painter.setBrush(Qt::NoBrush);
    for (const QString& name : m_document.selection()) {
        const QRect r = itemRect(name);
        painter.drawRect(r);
        painter.fillRect(handleOf(r), QColor(30, 90, 220));
    }
    if (m_drag == Drag::Rubber && !m_rubber.isEmpty()) {
        painter.setPen(QPen(QColor(30, 90, 220), 1, Qt::DashLine));
        painter.drawRect(m_rubber);
    }
    // Rulers come last so they cover anything drawn into the left and top strips.
    paintRulers(painter, all);
}

void DesignCanvas::paintRulers(QPainter& painter, const std::vector<BandPlace>& all) const {
    const double k = scale();
    const double width = m_document.layout().page.printableWidth() * k;
    painter.fillRect(QRectF(kRuler, 0, width, kRuler), QColor(245, 245, 230));
    painter.setPen(Qt::black);
    QFont small = font();
    small.setPointSizeF(7);
    painter.setFont(small);
    // One tick per millimetre: 10 pixels long at each centimetre, 6 at each half centimetre, 3
    // otherwise. Below 3 pixels per millimetre the single-millimetre ticks are skipped as too
    // dense. Each centimetre past zero is labelled with its count of centimetres.
    for (int mm = 0; mm * k <= width; ++mm) {
        const double x = kRuler + mm * k;
        const int length = mm % 10 == 0 ? 10 : (mm % 5 == 0 ? 6 : 3);
        if (mm % 5 != 0 && k < 3)
            continue;
        painter.drawLine(QPointF(x, kRuler), QPointF(x, kRuler - length));
        if (mm % 10 == 0 && mm > 0)
            painter.drawText(QPointF(x + 2, 9), QString::number(mm / 10));
    }
    // The left ruler restarts at zero at the top of each band and carries no labels.
    for (const BandPlace& place : all) {
        painter.fillRect(QRectF(0, place.area.top(), kRuler, place.area.height()),
                         QColor(245, 245, 230));
        for (int mm = 0; mm * k <= place.area.height(); ++mm) {
            const double y = place.area.top() + mm * k;
            const int length = mm % 10 == 0 ? 10 : (mm % 5 == 0 ? 6 : 3);
            if (mm % 5 != 0 && k < 3)
                continue;
            painter.drawLine(QPointF(kRuler, y), QPointF(kRuler - length, y));
        }
    }
}

void DesignCanvas::paintItems(QPainter& painter, const std::vector<Item>& items,
                              QPointF origin) const {
    const double k = scale();
    // Children are laid out from the parent's pixel top-left and painted before restore, so a
    // hidden parent's 0.35 opacity stays in effect for them too.
    for (const Item& item : items) {
        const QRectF rect(origin.x() + item.geometry.x() * k, origin.y() + item.geometry.y() * k,
                          item.geometry.width() * k, item.geometry.height() * k);
        painter.save();
        if (!item.visible)
            painter.setOpacity(0.35);
        paintItem(painter, item, rect);
        paintItems(painter, item.children, rect.topLeft());
        painter.restore();
    }
}

void DesignCanvas::paintItem(QPainter& painter, const Item& item, const QRectF& rect) const {
    const double k = scale();
    // Pen width is in points: × 25.4 / 72 gives millimetres and × scale gives pixels, with 1 pixel
    // as the floor. For example, 1 pt at 5.67 px/mm gives about 2 pixels.
    const double pen = std::max(1.0, item.penWidth * 25.4 / 72.0 * k);
    switch (item.kind) {
    // A line item draws along one edge of its box, chosen by linePosition.
    case ItemKind::Line: {
        painter.setPen(QPen(item.penColor, pen));
        switch (item.linePosition) {
        case LinePosition::Top:
            painter.drawLine(rect.topLeft(), rect.topRight());
            break;
        case LinePosition::Bottom:
            painter.drawLine(rect.bottomLeft(), rect.bottomRight());
            break;
        case LinePosition::Left:
            painter.drawLine(rect.topLeft(), rect.bottomLeft());
            break;
        case LinePosition::Right:
            painter.drawLine(rect.topRight(), rect.bottomRight());
            break;
        }
        return;
    }
    case ItemKind::Shape:
        // A zero pen width draws no outline, and an invalid fill colour draws no fill.
        painter.setPen(item.penWidth > 0 ? QPen(item.penColor, pen) : QPen(Qt::NoPen));
        painter.setBrush(item.fillColor.isValid() ? QBrush(item.fillColor) : QBrush());
        // The rounded corner radius is 2 mm converted to pixels.
        if (item.shape == ShapeKind::Ellipse)
            painter.drawEllipse(rect);
        else if (item.shape == ShapeKind::RoundedRectangle)
            painter.drawRoundedRect(rect, 2 * k, 2 * k);
        else
            painter.drawRect(rect);
        return;
    case ItemKind::Image: {
        // The image is decoded on every paint. Bytes that don't decode, empty ones included, show
        // a dashed box with the kind's caption.
        const QImage image = QImage::fromData(item.image);
        if (image.isNull()) {
            painter.setPen(QPen(Qt::gray, 1, Qt::DashLine));
            painter.drawRect(rect);
            painter.drawText(rect, Qt::AlignCenter, itemKindCaption(item.kind));
        } else {
            painter.drawImage(rect, image);
        }
        return;
    }
    case ItemKind::Region:
        if (item.fillColor.isValid())
            painter.fillRect(rect, item.fillColor);
        painter.setPen(QPen(QColor(90, 120, 170), 1, Qt::DashDotLine));
        painter.drawRect(rect);
        return;
    case ItemKind::SubReport:
        painter.fillRect(rect, QColor(255, 250, 210));
        painter.setPen(QPen(QColor(150, 130, 60), 1));
        painter.drawRect(rect);
        painter.drawText(rect.adjusted(3, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         designText(item));
        return;
    default:
        break;
    }
    // Every kind not handled above is drawn as text inside a dotted frame.
    painter.setPen(QPen(QColor(170, 170, 170), 1, Qt::DotLine));
    painter.drawRect(rect);
    QFont font = item.font.toFont();
    // Point sizes already render at the logical DPI, so multiplying by zoom alone makes text match
    // scale(): pointSize × 25.4 / 72 mm times zoom × dpi / 25.4 px/mm equals pointSize × zoom
    // points.
    font.setPointSizeF(item.font.pointSize * m_zoom);
    painter.setFont(font);
    painter.setPen(item.font.color);
    int flags = Qt::AlignTop;
    flags |= item.alignment == TextAlignment::Right    ? Qt::AlignRight
             : item.alignment == TextAlignment::Center ? Qt::AlignHCenter
                                                       : Qt::AlignLeft;
    // Only memo items wrap; other text stays on one line and is cut at the box edge by the clip
    // below.
    if (item.isMemo())
        flags |= Qt::TextWordWrap;
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawText(rect, flags, designText(item));
}

void DesignCanvas::mousePressEvent(QMouseEvent* event) {
    setFocus();
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    m_pressAt = point;
    // The order of these tests decides what a press grabs: band bars first, then resize handles of
    // selected items (so a handle lying over another item still resizes), then items, then empty
    // band area. Points outside all of these start nothing.
    for (const BandPlace& place : places()) {
        if (place.bar.contains(point)) {
            m_drag = Drag::BandHeight;
            m_dragBand = place.band->name;
            m_document.selectBand(m_dragBand);
            // Selecting the band clears the item selection. The document snapshots the layout so
            // that each move can rebuild from it.
            m_document.beginGesture();
            return;
        }
    }
    for (const QString& selected : m_document.selection()) {
        if (handleOf(itemRect(selected)).contains(point)) {
            // Resizing acts on the whole selection, not just the item whose handle was grabbed.
            m_drag = Drag::Resize;
            m_document.beginGesture();
            return;
        }
    }
    const QString name = itemAt(point);
    const bool adding = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    if (!name.isEmpty()) {
        // Ctrl or Shift toggles the item in or out of the selection and starts no drag.
        if (adding) {
            QStringList selection = m_document.selection();
            if (selection.contains(name))
                selection.removeAll(name);
            else
                selection << name;
            m_document.setSelection(selection);
            m_drag = Drag::None;
            return;
        }
        // Pressing an item that is already selected keeps the selection, so the whole group moves.
        if (!m_document.selection().contains(name))
            m_document.select(name);
        m_drag = Drag::Move;
        m_document.beginGesture();
        return;
    }
    if (const auto place = placeAt(point)) {
        // Without a modifier the band is selected, which clears the item selection. The rubber
        // band starts as an empty rectangle at the press point.
        if (!adding)
            m_document.selectBand(place->band->name);
        m_drag = Drag::Rubber;
        m_rubber = QRect(point, point);
    }
}

void DesignCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    // Reported on every move over a band area, whether dragging or not.
    if (const auto place = placeAt(point))
        emit pointerMoved(place->band->name, (QPointF(point) - place->area.topLeft()) / scale());
    // Offset from the press point, not from the previous move. The gesture calls rebuild from the
    // layout saved at the press, so the total offset is applied once. Pressing at x 100 and moving
    // to x 130 at 5 px/mm gives dx = 6 mm.
    const QPointF delta = QPointF(point - m_pressAt) / scale();
    switch (m_drag) {
    case Drag::Move:
        m_document.gestureMove(delta.x(), delta.y());
        break;
    case Drag::Resize:
        m_document.gestureResize(delta.x(), delta.y());
        break;
    case Drag::BandHeight:
        m_document.gestureBandHeight(m_dragBand, delta.y());
        break;
    case Drag::Rubber:
        m_rubber = QRect(m_pressAt, point).normalized();
        update();
        break;
    case Drag::None:
        break;
    }
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (m_drag == Drag::Rubber) {
        QStringList chosen;
        // With a modifier the rubber band adds to the existing selection; otherwise it replaces
        // it.
        if (event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))
            chosen = m_document.selection();
        m_document.body().forEachItem([&](const Item& item) {
            // Tests each item's pixel rectangle against the rubber band, skipping names already
            // chosen.
            if (!chosen.contains(item.name) && itemRect(item.name).intersects(m_rubber))
                chosen << item.name;
        });
        // An empty result leaves the selection as it was, so a plain click on empty space leaves
        // just the band that the press selected.
        if (!chosen.isEmpty())
            m_document.setSelection(chosen);
        m_rubber = QRect();
        update();
    } else if (m_drag != Drag::None) {
        // The document pushes an undo step only if the layout differs from the one saved at the
        // press.
        m_document.endGesture();
    }
    m_drag = Drag::None;
}

void DesignCanvas::keyPressEvent(QKeyEvent* event) {
    // The grid step is in millimetres, so one key press moves or resizes by one grid cell.
    const double step = m_document.gridStep();
    double dx = 0;
    double dy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dx = -step;
        break;
    case Qt::Key_Right:
        dx = step;
        break;
    case Qt::Key_Up:
        dy = -step;
        break;
    case Qt::Key_Down:
        dy = step;
        break;
    case Qt::Key_Delete:
        m_document.deleteSelection();
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Left or Up with Shift shrinks, Right or Down grows. Moving and resizing both snap to the
    // grid when snapping is on.
    if (event->modifiers() & Qt::ShiftModifier)
        m_document.resizeSelection(dx, dy);
    else
        m_document.moveSelection(dx, dy);
}

} // namespace qarvel::report::ui
