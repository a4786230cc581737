#pragma once

#include <QWidget>

namespace qarvel::app {

// The banner picture at the top of the main window; a click asks to open the court's site.
class BannerWidget : public QWidget {
    Q_OBJECT
public:
    explicit BannerWidget(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace qarvel::app
