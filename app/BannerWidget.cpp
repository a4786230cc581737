/*
 * Paints the main window's fixed 737 by 72 banner: a teal gradient running from left to right, the
 * program name in large white bold type, and a subtitle in a paler tone below it. The widget shows
 * a pointing-hand cursor and emits clicked() when a left-button release lands inside it.
 */
#include "app/BannerWidget.h"

#include <QMouseEvent>
#include <QPainter>

namespace qarvel::app {

BannerWidget::BannerWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Image1"));
    setFixedSize(737, 72);
    setCursor(Qt::PointingHandCursor);
}

void BannerWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The gradient runs from the top-left corner to the top-right corner, so its colour changes
    // only horizontally.
    QLinearGradient gradient(rect().topLeft(), rect().topRight());
    gradient.setColorAt(0, QColor(0x0B, 0x5C, 0x5C));
    gradient.setColorAt(1, QColor(0x14, 0x80, 0x80));
    painter.fillRect(rect(), gradient);

    QFont title(QStringLiteral("Liberation Sans"), 26, QFont::Bold);
    painter.setFont(title);
    painter.setPen(Qt::white);
    painter.drawText(QRect(20, 6, 300, 40), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("QARVEL"));
    QFont subtitle(QStringLiteral("Liberation Sans"), 10);
    painter.setFont(subtitle);
    painter.setPen(QColor(0xDD, 0xF2, 0xF2));
    painter.drawText(
        QRect(22, 44, 700, 22), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("Anexos da prestação de contas ao Tribunal de Contas do Estado — "
                       "IN 013/2004 e IN 022/2007"));
}

void BannerWidget::mouseReleaseEvent(QMouseEvent* event) {
    // A press that is dragged off the banner and released outside it does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace qarvel::app
