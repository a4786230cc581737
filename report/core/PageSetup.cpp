/*
 * Computes the printed sheet size in millimetres from the paper kind, swapping width and height
 * for landscape, and the width left once the left and right margins are taken off.
 */
#include "report/core/PageSetup.h"

#include <utility>

namespace qarvel::report {

QSizeF PageSetup::pageSize() const {
    QSizeF portrait;
    switch (paper) {
    case Paper::Letter:
        portrait = QSizeF(215.9, 279.4);
        break;
    case Paper::A4:
        portrait = QSizeF(210, 297);
        break;
    case Paper::Custom:
        portrait = customSize;
        break;
    }
    if (orientation == Orientation::Landscape)
        return QSizeF(portrait.height(), portrait.width());
    return portrait;
}

double PageSetup::printableWidth() const {
    return pageSize().width() - margins.left() - margins.right();
}

} // namespace qarvel::report
