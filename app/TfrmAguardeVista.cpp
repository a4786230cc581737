#include "app/TfrmAguardeVista.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace qarvel::app {

TfrmAguardeVista::TfrmAguardeVista(const QString& text, analytics::AnalyticsAccess* analytics)
    : TrackedForm(analytics, nullptr,
                  Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint),
      m_title(new QLabel(QStringLiteral("Aguarde..."), this)), m_message(new QLabel(text, this)),
      m_progress(new QProgressBar(this)) {
    setObjectName(QStringLiteral("frmAguardeVista"));
    setFixedSize(400, 100);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xC0, 0xDC, 0xC0));
    setPalette(palette);

    QFont bold(QStringLiteral("Tahoma"));
    bold.setBold(true);
    m_title->setFont(bold);
    m_message->setObjectName(QStringLiteral("Lmens1"));
    m_message->setFont(bold);
    m_message->setWordWrap(true);
    m_progress->setVisible(false);

    auto* picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(40, 40));
    auto* texts = new QVBoxLayout;
    texts->addWidget(m_title);
    texts->addWidget(m_message);
    texts->addWidget(m_progress);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picture);
    layout->addLayout(texts, 1);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

TfrmAguardeVista::~TfrmAguardeVista() {
    QApplication::restoreOverrideCursor();
}

QString TfrmAguardeVista::message() const {
    return m_message->text();
}

} // namespace qarvel::app
