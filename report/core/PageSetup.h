#pragma once

#include <QMarginsF>
#include <QSizeF>

namespace qarvel::report {

enum class Paper { Letter, A4, Custom };
enum class Orientation { Portrait, Landscape };

// Paper, orientation and margins, all in millimetres.
struct PageSetup {
    Paper paper = Paper::A4;
    Orientation orientation = Orientation::Portrait;
    QSizeF customSize{210, 297}; // portrait width x height, used with Paper::Custom
    QMarginsF margins{6.35, 6.35, 6.35, 6.35};

    // Width and height of the sheet as printed, orientation applied.
    QSizeF pageSize() const;
    // Width available to the bands.
    double printableWidth() const;

    friend bool operator==(const PageSetup& a, const PageSetup& b) {
        return a.paper == b.paper && a.orientation == b.orientation &&
               a.customSize == b.customSize && a.margins == b.margins;
    }
};

} // namespace qarvel::report
