/*
 * Creates on first use a 1x1 image whose resolution is kLayoutDotsPerInch in dots per metre: 1200
 * / 0.0254 + 0.5 truncates to 47244.
 */
#include "report/core/LayoutDevice.h"

#include <QImage>

namespace qarvel::report {

const QPaintDevice& layoutDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMetre = int(kLayoutDotsPerInch / 0.0254 + 0.5);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

} // namespace qarvel::report
