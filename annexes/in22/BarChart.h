#pragma once

#include "report/core/Item.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <vector>

namespace qarvel::annexes {

// One series of percentages, a value per category.
struct ChartSeries {
    QString name;
    QColor color;
    std::vector<double> values;
};

// Draws grouped vertical bars of percentages inside a region of the layout, as lines, filled
// rectangles and labels the report prints like any other item (preview, printer and PDF): the
// legend on top, the percentage scale at the left with light grid lines, one group of bars per
// category with its label below. The scale runs from 0 % to 100 % or to the next multiple of
// 50 % above the largest value, at most `ceiling`; a bar beyond the scale stops at its top and
// a negative one is not drawn. Labels that would not fit their slot are printed on every
// second (third, ...) category only. Whatever the region held before is replaced.
void fillBarChart(report::Item& region, const QStringList& categories,
                  const std::vector<ChartSeries>& series, double ceiling = 200);

} // namespace qarvel::annexes
