/*
 * Builds the managerial-report wait window in code: a bold title panel at 1.2 times the default
 * font size, an icon beside the "Aguarde !!!" button, and a busy progress bar. The window's object
 * name is the report's declared module. A button press prints the report through the WindowErrors
 * built on reportError. A direct SpeedButton1Click call, as QtAnnexWindows makes, lets any error
 * reach its caller.
 */
#include "annexes/windows/TFrmGerAnalise.h"

#include "annexes/in22/ManagerialReport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace qarvel::annexes {

TFrmGerAnalise::TFrmGerAnalise(ManagerialReport& report,
                               std::function<void(std::exception_ptr)> reportError, QWidget* parent)
    : QDialog(parent), m_report(report), m_errors(std::move(reportError)) {
    setObjectName(report.declaration().module);
    setWindowTitle(report.windowCaption().trimmed());
    auto* layout = new QVBoxLayout(this);

    Panel1 = new QLabel(report.windowCaption(), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    QFont title = Panel1->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.2);
    Panel1->setFont(title);
    Panel1->setAutoFillBackground(true);
    layout->addWidget(Panel1);

    auto* row = new QHBoxLayout;
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(32, 32));
    row->addWidget(Image1);
    SpeedButton1 = new QPushButton(QStringLiteral("Aguarde !!!"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    row->addWidget(SpeedButton1, 1);
    layout->addLayout(row);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 0); // the procedure reports no steps: only that it runs
    ProgressBar1->setTextVisible(false);
    layout->addWidget(ProgressBar1);
    setMinimumWidth(360);

    connect(SpeedButton1, &QPushButton::clicked, this,
            [this] { m_errors.run([this] { SpeedButton1Click(); }); });
}

void TFrmGerAnalise::SpeedButton1Click() {
    m_report.Imprimir();
}

} // namespace qarvel::annexes
