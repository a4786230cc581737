/*
 * Turns the items of a band stretch into drawing primitives in two passes. plan measures each
 * visible item, wraps memo text, plans regions recursively, and moves items by the height change
 * of flexible items above them. draw then emits primitives at the planned rectangles, while
 * drawStatic skips planning and uses design geometry. Texts come from rawText, pass through the
 * item's onText handler and are fitted to their box. Page-count texts are emitted as a marker plus
 * the item id, so resolvePageTotals must run on the finished PageSet to replace them.
 */
#include "report/core/BandPrinter.h"

#include "report/core/EngineContext.h"
#include "report/core/TextFit.h"
#include "report/core/ValueText.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace qarvel::report {

namespace {

// Tolerance for millimetre comparisons: an item whose top equals a memo's bottom up to rounding
// still counts as below it, and a box N lines high still holds N lines.
constexpr double kEpsilon = 1e-6;

// Page-count texts print as this marker followed by the item id until the count is known.
constexpr char16_t kPageTotalMarker = 0xFDD0;

// Every text is single-line and top-aligned, and only the horizontal alignment varies. The final
// return covers a value outside the enumerators.
int textFlags(TextAlignment alignment) {
    int flags = Qt::AlignTop | Qt::TextSingleLine;
    switch (alignment) {
    case TextAlignment::Left:
        return flags | Qt::AlignLeft;
    case TextAlignment::Center:
        return flags | Qt::AlignHCenter;
    case TextAlignment::Right:
        return flags | Qt::AlignRight;
    }
    return flags;
}

// Only these two need the final page count; PageNumber is known while drawing.
bool needsPageCount(const Item& item) {
    return item.kind == ItemKind::SystemVariable &&
           (item.systemVariable == SystemVariableKind::PageCount ||
            item.systemVariable == SystemVariableKind::PageNofM);
}

// Scales by the smaller ratio so the image fits both ways, then centres it. For example, a 200×100
// image in a 50×50 box scales by min(0.25, 0.5) to 50×25. Without keepAspect, or with an empty
// image, the box is used as is.
QRectF fitImage(const QRectF& box, const QImage& image, bool keepAspect) {
    if (!keepAspect || image.isNull() || image.width() == 0 || image.height() == 0)
        return box;
    const double scale = std::min(box.width() / image.width(), box.height() / image.height());
    QRectF target(0, 0, image.width() * scale, image.height() * scale);
    target.moveCenter(box.center());
    return target;
}

// A degenerate rectangle along one edge; its two corners give the segment's end points.
QRectF lineRect(const QRectF& box, LinePosition position) {
    switch (position) {
    case LinePosition::Top:
        return QRectF(box.topLeft(), box.topRight());
    case LinePosition::Bottom:
        return QRectF(box.bottomLeft(), box.bottomRight());
    case LinePosition::Left:
        return QRectF(box.topLeft(), box.bottomLeft());
    case LinePosition::Right:
        return QRectF(box.topRight(), box.bottomRight());
    }
    return box;
}

} // namespace

// Working state of one item in planContainer. rect is its design geometry relative to the
// container's top. height is its planned height. shift is how far it moves vertically.
struct BandPrinter::Entry {
    const CompiledItem* item = nullptr;
    QRectF rect;
    bool shown = false;
    bool flexible = false;
    double height = 0; // after stretching or hiding
    double shift = 0;
    QStringList lines;
    std::vector<Placed> inner; // region children, relative to the region
};

BandPrinter::BandPrinter(const CompiledReport& report, RuntimeState& state,
                         const format::Formatter& formatter, TextMeasure& measure,
                         const QDateTime& printTime)
    : m_report(report), m_state(state), m_formatter(formatter), m_measure(measure),
      m_printTime(printTime) {}

// Planning is relative to segment.top, so the rectangles start at zero for this stretch.
BandPrinter::Plan BandPrinter::plan(const BandSegment& segment, const CompiledBody& body, int row,
                                    int page) const {
    Plan plan;
    plan.height =
        planContainer(segment.items, segment.height, segment.top, body, row, page, plan.items);
    return plan;
}

// Returns the planned height of the container and appends the shown items, with region children,
// to out.
double BandPrinter::planContainer(const std::vector<const CompiledItem*>& items, double height,
                                  double top, const CompiledBody& body, int row, int page,
                                  std::vector<Placed>& out) const {
    std::vector<Entry> entries(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        Entry& e = entries[i];
        e.item = items[i];
        const Item& item = *e.item->item;
        // Moves design geometry from band coordinates to container coordinates.
        e.rect = item.geometry.translated(0, -top);
        e.shown = visible(*e.item);
        e.flexible = item.isFlexible();
        e.height = e.rect.height();
        // A hidden flexible item collapses to zero, so items below it move up by its full height.
        // A hidden fixed item moves nothing.
        if (!e.shown) {
            if (e.flexible)
                e.height = 0;
            continue;
        }
        if (item.isMemo()) {
            e.lines = memoLines(*e.item, body, row, page, e.rect.width());
            const double lineHeight = m_measure.lineHeight(e.item->font);
            // A stretching memo never gets shorter than its design height; for example, 5 lines of
            // 4 mm in a 12 mm box give 20 mm.
            if (item.stretch) {
                e.height = std::max(e.rect.height(), e.lines.size() * lineHeight);
            } else {
                // A fixed memo keeps only the lines that fit whole, so a 10 mm box with 4 mm lines
                // keeps 2. The epsilon lets 12 mm still hold 3, and max with 0 guards negative
                // heights.
                const int fit = int(std::floor((e.rect.height() + kEpsilon) / lineHeight));
                while (e.lines.size() > std::max(fit, 0))
                    e.lines.removeLast();
            }
        } else if (item.kind == ItemKind::Region) {
            // A region's height is the planned height of its children. The children are laid out
            // from the region's own top (top 0) and translated into place below.
            e.height =
                planContainer(e.item->childList, e.rect.height(), 0, body, row, page, e.inner);
        }
    }

    // Sorting by top, then bottom, puts each item after every item that could push it, so those
    // items' shifts are already final when it is reached.
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const QRectF& ra = entries[a].rect;
        const QRectF& rb = entries[b].rect;
        return ra.top() < rb.top() || (ra.top() == rb.top() && ra.bottom() < rb.bottom());
    });
    bool anyFlexible = false;
    double bottomShift = -std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < order.size(); ++k) {
        Entry& e = entries[order[k]];
        double shift = -std::numeric_limits<double>::infinity();
        // Only flexible items lying wholly above this one count, each by its own shift plus its
        // growth. If a memo at shift 0 grows from 10 to 18 mm, everything below moves 8. If it is
        // hidden instead, everything below moves −10.
        for (std::size_t j = 0; j < k; ++j) {
            const Entry& f = entries[order[j]];
            if (f.flexible && f.rect.bottom() <= e.rect.top() + kEpsilon)
                shift = std::max(shift, f.shift + f.height - f.rect.height());
        }
        // An item with no flexible item above it stays put.
        e.shift = std::isinf(shift) ? 0 : shift;
        if (e.flexible) {
            anyFlexible = true;
            // The container changes by the largest change found at the bottom of any flexible
            // item.
            bottomShift = std::max(bottomShift, e.shift + e.height - e.rect.height());
        }
    }
    double result = height + (anyFlexible ? bottomShift : 0);
    // For example, with a design height of 30 and a hidden 10 mm region, the result is 20. If a
    // fixed item beside the region ends at 25, the result is kept at 25, but never above the
    // design height.
    if (anyFlexible && bottomShift < 0) {
        // Shrinking never cuts an item that stays where it was.
        double lowest = 0;
        for (const Entry& e : entries) {
            if (e.shown)
                lowest = std::max(lowest, e.rect.top() + e.shift + e.height);
        }
        result = std::max(result, std::min(height, lowest));
    }

    // Hidden items are dropped. A region's children come right after it in out, moved from region
    // coordinates to stretch coordinates, and their lines are moved rather than copied.
    for (Entry& e : entries) {
        if (!e.shown)
            continue;
        QRectF rect(e.rect.left(), e.rect.top() + e.shift, e.rect.width(), e.height);
        out.push_back(Placed{e.item, rect, std::move(e.lines)});
        for (Placed& child : e.inner) {
            child.rect.translate(rect.topLeft());
            out.push_back(std::move(child));
        }
    }
    // A negative result is clamped to zero.
    return std::max(0.0, result);
}

void BandPrinter::draw(const Plan& plan, QPointF origin, const CompiledBody& body, int row,
                       int page, std::vector<Primitive>& out) const {
    for (const Placed& placed : plan.items)
        drawItem(*placed.item, placed.rect.translated(origin), &placed.lines, body, row, page, out);
}

// Design geometry is relative to the band, so subtracting segment.top places it relative to the
// stretch origin. Passing null lines makes memos wrap and clip inside drawItem.
void BandPrinter::drawStatic(const BandSegment& segment, QPointF origin, const CompiledBody& body,
                             int row, int page, std::vector<Primitive>& out) const {
    origin.ry() -= segment.top;
    for (const CompiledItem* item : segment.items) {
        if (visible(*item))
            drawItem(*item, item->item->geometry.translated(origin), nullptr, body, row, page, out);
    }
}

void BandPrinter::drawItem(const CompiledItem& compiled, const QRectF& rect,
                           const QStringList* lines, const CompiledBody& body, int row, int page,
                           std::vector<Primitive>& out) const {
    const Item& item = *compiled.item;
    Primitive p;
    p.rect = rect;
    p.item = item.name;
    switch (item.kind) {
    case ItemKind::Label:
    case ItemKind::DataText:
    case ItemKind::Variable:
    case ItemKind::SystemVariable: {
        // The placeholder is the marker followed by the item id. The handler and fitting wait
        // until resolvePageTotals knows the count.
        if (needsPageCount(item)) {
            p.text = QString(QChar(kPageTotalMarker)) + QString::number(compiled.id);
        } else {
            p.text = rawText(compiled, body, row, page);
            applyHandler(compiled, p.text, &body, row, page);
            // A text left empty after the handler emits no primitive.
            if (p.text.isEmpty())
                return;
        }
        p.font = compiled.font;
        p.flags = textFlags(item.alignment);
        p.color = item.font.color;
        if (!needsPageCount(item))
            fitToBox(m_measure, p);
        out.push_back(std::move(p));
        return;
    }
    case ItemKind::Memo:
    case ItemKind::DataMemo: {
        QStringList computed;
        // Without a plan, the memo is wrapped and clipped here with the same whole-line rule as
        // planContainer.
        if (!lines) {
            computed = memoLines(compiled, body, row, page, rect.width());
            const double lineHeight = m_measure.lineHeight(compiled.font);
            const int fit = int(std::floor((rect.height() + kEpsilon) / lineHeight));
            while (computed.size() > std::max(fit, 0))
                computed.removeLast();
            lines = &computed;
        }
        const double lineHeight = m_measure.lineHeight(compiled.font);
        p.font = compiled.font;
        p.flags = textFlags(item.alignment);
        p.color = item.font.color;
        for (int i = 0; i < lines->size(); ++i) {
            // An empty line emits nothing but keeps its slot, so later lines stay at top + i ×
            // lineHeight.
            if (lines->at(i).isEmpty())
                continue;
            Primitive line = p;
            line.rect = QRectF(rect.left(), rect.top() + i * lineHeight, rect.width(), lineHeight);
            line.text = lines->at(i);
            out.push_back(std::move(line));
        }
        return;
    }
    case ItemKind::Line:
        p.kind = PrimitiveKind::Line;
        p.rect = lineRect(rect, item.linePosition);
        p.color = item.penColor;
        p.penWidth = item.penWidth;
        out.push_back(std::move(p));
        return;
    case ItemKind::Shape:
    case ItemKind::Region:
        // A region with neither pen nor fill emits no frame; its children are drawn as separate
        // entries.
        if (item.kind == ItemKind::Region && item.penWidth <= 0 && !item.fillColor.isValid())
            return;
        p.kind = item.kind == ItemKind::Region ? PrimitiveKind::Rectangle
                 : item.shape == ShapeKind::Ellipse
                     ? PrimitiveKind::Ellipse
                     : (item.shape == ShapeKind::RoundedRectangle ? PrimitiveKind::RoundedRectangle
                                                                  : PrimitiveKind::Rectangle);
        p.color = item.penColor;
        p.penWidth = item.penWidth;
        p.fill = item.fillColor;
        out.push_back(std::move(p));
        return;
    case ItemKind::Image:
        // An image that did not load emits nothing.
        if (compiled.image.isNull())
            return;
        p.kind = PrimitiveKind::Image;
        p.rect = fitImage(rect, compiled.image, item.keepAspect);
        p.image = compiled.image;
        out.push_back(std::move(p));
        return;
    // A sub-report emits no primitive; buildSegments keeps it out of segment items.
    case ItemKind::SubReport:
        return;
    }
}

// Uses the same text path as one-line items, then wraps to the box width. Empty text gives no
// lines, so a stretching memo keeps its design height.
QStringList BandPrinter::memoLines(const CompiledItem& compiled, const CompiledBody& body, int row,
                                   int page, double width) const {
    QString text = rawText(compiled, body, row, page);
    applyHandler(compiled, text, &body, row, page);
    if (text.isEmpty())
        return {};
    return m_measure.wrap(compiled.font, text, width);
}

QString BandPrinter::rawText(const CompiledItem& compiled, const CompiledBody& body, int row,
                             int page) const {
    const Item& item = *compiled.item;
    switch (item.kind) {
    case ItemKind::Label:
    case ItemKind::Memo:
        // A text set at run time in RuntimeState, indexed by item id, replaces the designed text.
        return m_state.itemHasText[std::size_t(compiled.id)]
                   ? m_state.itemText[std::size_t(compiled.id)]
                   : item.text;
    case ItemKind::DataText:
    case ItemKind::DataMemo: {
        // A field from another pipeline is read from that source. Otherwise it is read from this
        // body's row cache at the given row and column.
        const QVariant value = compiled.external ? compiled.external->value(item.field)
                                                 : body.rows.value(row, compiled.column);
        return valueText(m_formatter, value, item.displayFormat, item.blankWhenZero);
    }
    case ItemKind::Variable:
        return valueText(m_formatter, m_state.variables[std::size_t(compiled.variable)],
                         item.displayFormat, item.blankWhenZero);
    case ItemKind::SystemVariable:
        switch (item.systemVariable) {
        case SystemVariableKind::PageNumber:
            return m_formatter.formatInteger(item.displayFormat, page);
        case SystemVariableKind::PrintDate:
            // Each date or time item falls back to its own default pattern when the display format
            // is empty.
            return m_formatter.formatDateTime(item.displayFormat.isEmpty() ? QStringLiteral("ddddd")
                                                                           : item.displayFormat,
                                              m_printTime);
        case SystemVariableKind::PrintTime:
            return m_formatter.formatDateTime(
                item.displayFormat.isEmpty() ? QStringLiteral("hh:nn:ss") : item.displayFormat,
                m_printTime);
        case SystemVariableKind::PrintDateTime:
            return m_formatter.formatDateTime(item.displayFormat.isEmpty()
                                                  ? QStringLiteral("ddddd hh:nn:ss")
                                                  : item.displayFormat,
                                              m_printTime);
        // drawItem emits a placeholder for these instead of calling here, so the empty text is
        // only a fallback.
        case SystemVariableKind::PageCount:
        case SystemVariableKind::PageNofM:
            break;
        }
        return QString();
    // Lines, shapes, images, regions and sub-reports have no text.
    default:
        return QString();
    }
}

// PageCount formats the count alone. PageNofM ignores the display format and fills the fixed
// phrase, so page 3 of 12 gives "Página 3 de 12".
QString BandPrinter::pageTotalText(const CompiledItem& compiled, int page, int pageCount) const {
    const Item& item = *compiled.item;
    if (item.systemVariable == SystemVariableKind::PageCount)
        return m_formatter.formatInteger(item.displayFormat, pageCount);
    return QStringLiteral("Página %1 de %2").arg(page).arg(pageCount);
}

// The handler may rewrite text in place, and it sees the report, state, body, row and page through
// the context.
void BandPrinter::applyHandler(const CompiledItem& compiled, QString& text,
                               const CompiledBody* body, int row, int page) const {
    if (!compiled.onText)
        return;
    EngineContext context(m_report, m_state, body, row, page);
    (*compiled.onText)(text, context);
}

void BandPrinter::resolvePageTotals(PageSet& pages) const {
    const int count = pages.pageCount();
    for (int page = 0; page < count; ++page) {
        for (Primitive& p : pages.pages[std::size_t(page)].primitives) {
            if (p.kind != PrimitiveKind::Text || p.text.isEmpty() ||
                p.text.front() != QChar(kPageTotalMarker)) {
                continue;
            }
            // The id follows the one-character marker and indexes itemsById.
            const int id = QStringView(p.text).mid(1).toInt();
            const CompiledItem& compiled = *m_report.itemsById[std::size_t(id)];
            // The loop index is zero-based, so the text and the handler get page + 1.
            p.text = pageTotalText(compiled, page + 1, count);
            // Here the handler gets no body and row −1, unlike during drawing.
            applyHandler(compiled, p.text, nullptr, -1, page + 1);
            // Fitting happens only now that the real text is known.
            fitToBox(m_measure, p);
        }
    }
}

} // namespace qarvel::report
