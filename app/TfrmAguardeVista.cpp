/*
 * The please-wait window installs an application-wide event filter for as long as it exists and
 * watches every widget's Show, Hide and Close. When another top-level window shows, stepAside
 * records it, hides this window if it is visible, and releases the wait cursor. When such a window
 * hides, closes or is destroyed, comeBack prunes the record; once none remain, it restores the
 * cursor and reshows the window, but only if it had hidden itself. The override cursor is pushed
 * and popped only through setWaitCursor, whose flag keeps pushes and pops paired. Cancelling only
 * sets a flag that the running work has to poll.
 */
#include "app/TfrmAguardeVista.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace qarvel::app {

namespace {

// Windows that open over the work and must not be covered: dialogs, message boxes, the preview.
// Menus, tool tips and the like come and go without it stepping aside.
bool isOtherWindow(const QWidget* widget, const QWidget* self) {
    // The window itself is excluded, so its own hide and show in stepAside and comeBack do not
    // feed back into the record. Child widgets are excluded by the isWindow test.
    if (!widget || widget == self || !widget->isWindow())
        return false;
    switch (widget->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return false;
    default:
        return true;
    }
}

} // namespace

// The wait cursor and the event filter are both set up here, so they are active from construction,
// not from the first show.
TfrmAguardeVista::TfrmAguardeVista(const QString& text, analytics::AnalyticsAccess* analytics)
    : TrackedForm(analytics, nullptr,
                  Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint),
      m_title(new QLabel(QStringLiteral("Aguarde..."), this)), m_message(new QLabel(text, this)),
      m_progress(new QLabel(this)), m_cancel(new QPushButton(QStringLiteral("Cancelar"), this)) {
    setObjectName(QStringLiteral("frmAguardeVista"));
    // While the work runs only this window takes the user's input.
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(400, 110);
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
    m_progress->setObjectName(QStringLiteral("lblPaginas"));
    m_cancel->setObjectName(QStringLiteral("btnCancelar"));
    connect(m_cancel, &QPushButton::clicked, this, &TfrmAguardeVista::cancel);

    auto* picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(40, 40));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_progress, 1);
    bottom->addWidget(m_cancel);
    auto* texts = new QVBoxLayout;
    texts->addWidget(m_title);
    texts->addWidget(m_message);
    texts->addLayout(bottom);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picture);
    layout->addLayout(texts, 1);

    // Moved so that its centre sits on the primary screen's centre. setFixedSize ran earlier, so
    // rect() already has the final size. Without a primary screen, it stays where it was placed.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    setWaitCursor(true);
    // Installed on the application, so every object's events pass through eventFilter. The
    // destructor removes the filter and pops the cursor, and setWaitCursor(false) pops only if a
    // push is still pending.
    qApp->installEventFilter(this);
}

TfrmAguardeVista::~TfrmAguardeVista() {
    qApp->removeEventFilter(this);
    setWaitCursor(false);
}

QString TfrmAguardeVista::message() const {
    return m_message->text();
}

QString TfrmAguardeVista::progressText() const {
    return m_progress->text();
}

void TfrmAguardeVista::setPages(int pages) {
    // After a cancel, "Cancelando..." stays in place rather than being overwritten by page counts.
    if (!m_cancelled)
        m_progress->setText(QStringLiteral("Páginas geradas: %1").arg(pages));
}

void TfrmAguardeVista::cancel() {
    m_cancelled = true;
    m_cancel->setEnabled(false);
    m_progress->setText(QStringLiteral("Cancelando..."));
}

void TfrmAguardeVista::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        cancel();
        return;
    }
    TrackedForm::keyPressEvent(event);
}

bool TfrmAguardeVista::eventFilter(QObject* watched, QEvent* event) {
    if (watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Show:
            if (isOtherWindow(widget, this))
                stepAside(widget);
            break;
        case QEvent::Hide:
        case QEvent::Close:
            if (isOtherWindow(widget, this))
                comeBack(widget);
            break;
        default:
            break;
        }
    }
    // The filter only observes. It always returns the base class's answer and never swallows an
    // event itself.
    return TrackedForm::eventFilter(watched, event);
}

void TfrmAguardeVista::stepAside(QWidget* other) {
    // De-duplicated so that a window shown again gets one entry and one destroyed connection.
    if (std::find(m_others.begin(), m_others.end(), other) == m_others.end()) {
        m_others.emplace_back(other);
        // A window destroyed without being hidden first must not keep it away for good.
        connect(
            other, &QObject::destroyed, this, [this] { comeBack(nullptr); }, Qt::QueuedConnection);
    }
    // m_hiddenForOthers is set only when the window was actually visible, so comeBack never shows
    // a window that was never shown.
    if (isVisible()) {
        m_hiddenForOthers = true;
        hide();
    }
    setWaitCursor(false);
}

void TfrmAguardeVista::comeBack(QWidget* other) {
    // Removes destroyed windows, the window that triggered the call, and any window no longer
    // visible. Example: with a message box and the preview both open, closing the message box
    // leaves the preview recorded and returns early; closing the preview empties the record and
    // brings this window back.
    m_others.erase(std::remove_if(m_others.begin(), m_others.end(),
                                  [other](const QPointer<QWidget>& open) {
                                      return open.isNull() || open.data() == other ||
                                             !open->isVisible();
                                  }),
                   m_others.end());
    if (!m_others.empty())
        return;
    setWaitCursor(true);
    if (m_hiddenForOthers) {
        m_hiddenForOthers = false;
        show();
    }
}

void TfrmAguardeVista::setWaitCursor(bool on) {
    // Repeating the current state does nothing, so pushes and pops of the override cursor always
    // match.
    if (on == m_cursorSet)
        return;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    m_cursorSet = on;
}

} // namespace qarvel::app
