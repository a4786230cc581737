/*
 * Turns chart data into plain report items added as children of a layout region. Positions are in
 * the region's own geometry units. The label, line and bar helpers each build one item, and
 * scaleTop picks the top of the percentage scale. fillBarChart lays out, in order, the legend,
 * grid and scale, the vertical axis, and then each category's bars and label. Every item name
 * starts with the region's name and carries a role and a number.
 */
#include "annexes/in22/BarChart.h"

#include "report/core/TextMeasure.h"

#include <algorithm>
#include <cmath>

namespace qarvel::annexes {

namespace {

// Layout sizes: kScaleWidth is the column of scale labels left of the plot; kLegendHeight and
// kCategoryHeight are the bands above and below it.
constexpr double kFontSize = 5.5;
constexpr double kTextHeight = 2.6;
constexpr double kLegendHeight = 4.5;
constexpr double kScaleWidth = 9;
constexpr double kCategoryHeight = 4;

report::Item label(const QString& name, const QString& text, const QRectF& box,
                   report::TextAlignment alignment) {
    report::Item item;
    item.kind = report::ItemKind::Label;
    item.name = name;
    item.text = text;
    item.geometry = box;
    item.font.pointSize = kFontSize;
    item.alignment = alignment;
    return item;
}

// The pen draws along the top edge of the box, so a box of zero height gives a horizontal line.
report::Item line(const QString& name, const QRectF& box, const QColor& color, double width) {
    report::Item item;
    item.kind = report::ItemKind::Line;
    item.name = name;
    item.geometry = box;
    item.linePosition = report::LinePosition::Top;
    item.penColor = color;
    item.penWidth = width;
    return item;
}

// A pen width of 0 leaves the fill as the only visible part.
report::Item bar(const QString& name, const QRectF& box, const QColor& color) {
    report::Item item;
    item.kind = report::ItemKind::Shape;
    item.name = name;
    item.geometry = box;
    item.shape = report::ShapeKind::Rectangle;
    item.penWidth = 0;
    item.fillColor = color;
    return item;
}

// 100, or the next multiple of 50 above the largest value, at most `ceiling`.
double scaleTop(const std::vector<ChartSeries>& series, double ceiling) {
    // Non-finite values are ignored. A largest value of 137 gives ceil(2.74) × 50 = 150; 40 gives
    // 100; 320 with a ceiling of 200 gives 200. A ceiling below 100 is raised to 100.
    double largest = 0;
    for (const ChartSeries& s : series)
        for (double v : s.values)
            if (std::isfinite(v))
                largest = std::max(largest, v);
    const double top = std::max(100.0, std::ceil(largest / 50) * 50);
    return std::min(top, std::max(100.0, ceiling));
}

} // namespace

void fillBarChart(report::Item& region, const QStringList& categories,
                  const std::vector<ChartSeries>& series, double ceiling) {
    // Previous children are dropped, so refilling does not stack charts.
    region.children.clear();
    const double width = region.geometry.width();
    const double height = region.geometry.height();
    report::FontStyle font;
    font.pointSize = kFontSize;
    const report::TextMeasure measure({font});
    const QString prefix = region.name + u'_';
    auto& items = region.children;

    // Legend: a coloured square and the series' name, one after the other.
    double x = kScaleWidth + 1;
    for (std::size_t s = 0; s < series.size(); ++s) {
        const QString id = prefix + QStringLiteral("legenda%1").arg(s + 1);
        items.push_back(
            bar(id + QStringLiteral("_cor"), QRectF(x, 0.8, 2.5, 2.5), series[s].color));
        // The measured width gets 0.6 of slack so the label does not clip its text.
        const double textWidth = measure.width(0, series[s].name) + 0.6;
        items.push_back(label(id, series[s].name, QRectF(x + 3.2, 0.6, textWidth, kTextHeight),
                              report::TextAlignment::Left));
        // The next entry starts 4 past this one's text: square at x, text at x + 3.2.
        x += 3.2 + textWidth + 4;
    }

    // The plot starts right of the scale column and below the legend, and leaves room for category
    // labels. A region 60 high gives a plot 60 − 4.5 − 1.5 − 4 = 50 high.
    const QRectF plot(kScaleWidth + 1, kLegendHeight + 1.5, width - kScaleWidth - 2,
                      height - kLegendHeight - 1.5 - kCategoryHeight);
    // In a region too small for a plot, only the legend is drawn.
    if (plot.width() <= 0 || plot.height() <= 0)
        return;
    const double top = scaleTop(series, ceiling);
    // Grid step by scale top: 25 up to 100, 50 up to 200, 100 above. A top of 150 gives lines at
    // 0, 50, 100 and 150.
    const double step = top <= 100 ? 25 : top <= 200 ? 50 : 100;
    // Maps 0 to the plot's bottom and `top` to its top edge.
    const auto yOf = [&](double value) {
        return plot.bottom() - plot.height() * value / top;
    };

    // Scale and grid; the 100 % line stands out.
    for (double value = 0; value <= top + 0.001; value += step) {
        const double y = yOf(value);
        const bool full = std::abs(value - 100) < 0.001;
        items.push_back(line(prefix + QStringLiteral("grade%1").arg(int(value)),
                             QRectF(plot.left(), y, plot.width(), 0),
                             value == 0 ? QColor(Qt::black)
                                        : (full ? QColor(110, 110, 110) : QColor(205, 205, 205)),
                             value == 0 || full ? 0.5 : 0.3));
        items.push_back(label(prefix + QStringLiteral("escala%1").arg(int(value)),
                              QStringLiteral("%1%").arg(int(value)),
                              QRectF(0, y - kTextHeight / 2, kScaleWidth, kTextHeight),
                              report::TextAlignment::Right));
    }
    // The axis is a zero-width box at the plot's left edge, drawn along its left side.
    items.push_back(line(prefix + QStringLiteral("eixo"),
                         QRectF(plot.left(), plot.top(), 0, plot.height()), Qt::black, 0.5));
    items.back().linePosition = report::LinePosition::Left;

    const int count = int(categories.size());
    // With no categories or no series, only the scale and axis are drawn.
    if (count == 0 || series.empty())
        return;
    // Each category gets an equal slot, and its bars share 80 % of it. A width of 100 over 5
    // categories gives slots of 20; with 3 series each bar is 16 / 3 ≈ 5.33 wide.
    const double slot = plot.width() / count;
    const double barWidth = slot * 0.8 / double(series.size());
    // Print a category label on every `every`-th slot so that none runs into the next.
    double widest = 0;
    for (const QString& category : categories)
        widest = std::max(widest, measure.width(0, category));
    // A widest label of 30 in slots of 20 gives ceil(30.8 / 20) = 2, so every second category is
    // labelled.
    const int every = std::max(1, int(std::ceil((widest + 0.8) / slot)));
    for (int c = 0; c < count; ++c) {
        // The 10 % margin on each side of the slot centres the bar group.
        const double left = plot.left() + c * slot + slot * 0.1;
        for (std::size_t s = 0; s < series.size(); ++s) {
            // A series with fewer values than categories counts the missing ones as 0, which draws
            // no bar.
            const double value = c < int(series[s].values.size()) ? series[s].values[c] : 0;
            if (!std::isfinite(value) || value <= 0)
                continue;
            // Values above the scale are drawn up to its top only.
            const double y = yOf(std::min(value, top));
            items.push_back(bar(prefix + QStringLiteral("barra%1_%2").arg(c + 1).arg(s + 1),
                                QRectF(left + s * barWidth, y, barWidth, plot.bottom() - y),
                                series[s].color));
        }
        if (c % every != 0)
            continue;
        // A label may span the `every` slots it stands for, never wider than the region. The clamp
        // keeps it inside the region's edges.
        const double labelWidth = std::min(slot * every, width);
        const double centre = plot.left() + (c + 0.5) * slot;
        const double labelLeft =
            std::clamp(centre - labelWidth / 2, 0.0, std::max(0.0, width - labelWidth));
        items.push_back(label(prefix + QStringLiteral("categoria%1").arg(c + 1), categories[c],
                              QRectF(labelLeft, plot.bottom() + 0.8, labelWidth, kTextHeight),
                              report::TextAlignment::Center));
    }
}

} // namespace qarvel::annexes
