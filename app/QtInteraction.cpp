/*
 * Implements data::Interaction with Qt widgets: message boxes, the please-wait window, and the
 * observation, listing and link-search dialogs, each parented to m_parent. Long work runs on this
 * same thread, so pleaseWaitProgress and cancelRequested let events be handled at most once every
 * 50 ms. After endWork sets m_ending, every later question returns its safe answer without showing
 * a window, and the dialog methods return at once. A 100 ms timer keeps answering or closing any
 * visible top-level window other than the parent.
 */
#include "app/QtInteraction.h"

#include "app/TFRMOBS.h"
#include "app/TFrmPesquisaVinculo.h"
#include "app/TFrmSql.h"
#include "app/TfrmAguardeVista.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>

namespace qarvel::app {

namespace {

// How often a long work lets the please-wait window repaint and read its button and keys.
constexpr int kEventIntervalMs = 50;
// How often, while the program ends, the windows that opened meanwhile get their answer.
constexpr int kSweepIntervalMs = 100;

// The answer that changes nothing: No, else Cancel, else OK.
data::MessageButton safeAnswer(data::MessageButtons buttons) {
    // For example, YesNoCancel gives No rather than Cancel, and OkCancel gives Cancel.
    switch (buttons) {
    case data::MessageButtons::YesNo:
    case data::MessageButtons::YesNoCancel:
        return data::MessageButton::No;
    case data::MessageButtons::OkCancel:
        return data::MessageButton::Cancel;
    case data::MessageButtons::Ok:
        break;
    }
    return data::MessageButton::Ok;
}

void answerSafely(QMessageBox& box) {
    // The first of these buttons the box has is clicked. A box with none of them is rejected.
    for (const QMessageBox::StandardButton button :
         {QMessageBox::No, QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::Close}) {
        if (QAbstractButton* safe = box.button(button)) {
            safe->click();
            return;
        }
    }
    box.reject();
}

QMessageBox::Icon boxIcon(data::MessageIcon icon) {
    switch (icon) {
    case data::MessageIcon::Information:
        return QMessageBox::Information;
    case data::MessageIcon::Warning:
        return QMessageBox::Warning;
    case data::MessageIcon::Error:
        return QMessageBox::Critical;
    case data::MessageIcon::Question:
        return QMessageBox::Question;
    case data::MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton boxButton(data::MessageButton button) {
    switch (button) {
    case data::MessageButton::Ok:
        return QMessageBox::Ok;
    case data::MessageButton::Yes:
        return QMessageBox::Yes;
    case data::MessageButton::No:
        return QMessageBox::No;
    case data::MessageButton::Cancel:
        return QMessageBox::Cancel;
    }
    // Reached only by a value outside the enumeration; falls back to Ok.
    return QMessageBox::Ok;
}

QMessageBox::StandardButtons boxButtons(data::MessageButtons buttons) {
    switch (buttons) {
    case data::MessageButtons::Ok:
        return QMessageBox::Ok;
    case data::MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case data::MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case data::MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

} // namespace

QtInteraction::QtInteraction(QWidget* parent) : m_parent(parent) {}

QtInteraction::~QtInteraction() {
    delete m_wait;
}

void QtInteraction::endWork() {
    // A second call does nothing, so only one sweeping timer ever exists.
    if (m_ending)
        return;
    m_ending = true;
    if (m_wait)
        m_wait->cancel();
    // The timer catches windows that are shown after this call, such as a dialog opened by work
    // still running.
    m_sweeper = std::make_unique<QTimer>();
    QObject::connect(m_sweeper.get(), &QTimer::timeout, [this] { closeOpenWindows(); });
    m_sweeper->start(kSweepIntervalMs);
    // The first sweep runs at once, not 100 ms later.
    closeOpenWindows();
}

void QtInteraction::closeOpenWindows() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Hidden windows and the parent window are skipped; every other visible window is
        // answered, rejected or closed, by its type.
        if (!window->isVisible() || window == m_parent)
            continue;
        if (auto* box = qobject_cast<QMessageBox*>(window))
            answerSafely(*box);
        else if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->reject();
        else if (qobject_cast<QMainWindow*>(window))
            window->close();
    }
}

data::MessageButton QtInteraction::message(const data::Message& message) {
    if (m_ending)
        return safeAnswer(message.buttons);
    QMessageBox box(boxIcon(message.icon), message.caption, message.text,
                    boxButtons(message.buttons), m_parent);
    box.setDefaultButton(boxButton(message.defaultButton));
    // The button pressed is mapped back; any other result, including Ok, becomes Ok.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return data::MessageButton::Yes;
    case QMessageBox::No:
        return data::MessageButton::No;
    case QMessageBox::Cancel:
        return data::MessageButton::Cancel;
    default:
        return data::MessageButton::Ok;
    }
}

void QtInteraction::pleaseWait(const QString& text) {
    // Any earlier please-wait window is deleted first, so an empty text just closes it.
    delete m_wait;
    m_wait = nullptr;
    if (text.isEmpty())
        return;
    m_wait = new TfrmAguardeVista(text);
    m_wait->show();
    m_wait->activateWindow(); // so Esc reaches it
    // Restarting the clock means the first event pass comes 50 ms after the window opens.
    m_sinceEvents.start();
}

void QtInteraction::pleaseWaitProgress(int pages) {
    if (!m_wait)
        return;
    m_wait->setPages(pages);
    processEvents();
}

bool QtInteraction::cancelRequested() {
    if (m_ending)
        return true;
    if (!m_wait)
        return false;
    processEvents();
    return m_wait->cancelled();
}

void QtInteraction::processEvents() {
    // Called 20 ms after the last pass, this returns without handling events; called at 55 ms, it
    // handles them and restarts the clock.
    if (m_sinceEvents.isValid() && m_sinceEvents.elapsed() < kEventIntervalMs)
        return;
    QApplication::processEvents();
    m_sinceEvents.start();
}

void QtInteraction::openUrl(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

bool QtInteraction::observation(QString& text, const std::function<void(const QString&)>& save) {
    if (m_ending)
        return false;
    TFRMOBS window(text, save, m_parent);
    const bool ok = window.exec() == QDialog::Accepted;
    // The text is read back even after Cancela, so the caller always sees the edited text.
    text = window.text();
    return ok;
}

void QtInteraction::sqlListing(const QString& text) {
    if (m_ending)
        return;
    TFrmSql window(text, m_parent);
    window.exec();
}

void QtInteraction::listing(const QString& title, const QString& caption, const QString& text) {
    if (m_ending)
        return;
    TFrmSql window(text, m_parent, title, caption);
    window.exec();
}

std::optional<data::LinkRow> QtInteraction::searchLink(data::LinkSearch& search) {
    if (m_ending)
        return std::nullopt;
    TFrmPesquisaVinculo window(search, *this, m_parent);
    // Cancelling the search gives no row.
    if (window.exec() != QDialog::Accepted)
        return std::nullopt;
    return window.chosen();
}

} // namespace qarvel::app
