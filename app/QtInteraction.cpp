#include "app/QtInteraction.h"

#include "app/TFRMOBS.h"
#include "app/TFrmPesquisaVinculo.h"
#include "app/TFrmSql.h"
#include "app/TfrmAguardeVista.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>

namespace qarvel::app {

namespace {

// How often a long work lets the please-wait window repaint and read its button and keys.
constexpr int kEventIntervalMs = 50;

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

data::MessageButton QtInteraction::message(const data::Message& message) {
    QMessageBox box(boxIcon(message.icon), message.caption, message.text,
                    boxButtons(message.buttons), m_parent);
    box.setDefaultButton(boxButton(message.defaultButton));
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
    delete m_wait;
    m_wait = nullptr;
    if (text.isEmpty())
        return;
    m_wait = new TfrmAguardeVista(text);
    m_wait->show();
    m_wait->activateWindow(); // so Esc reaches it
    m_sinceEvents.start();
}

void QtInteraction::pleaseWaitProgress(int pages) {
    if (!m_wait)
        return;
    m_wait->setPages(pages);
    processEvents();
}

bool QtInteraction::cancelRequested() {
    if (!m_wait)
        return false;
    processEvents();
    return m_wait->cancelled();
}

void QtInteraction::processEvents() {
    if (m_sinceEvents.isValid() && m_sinceEvents.elapsed() < kEventIntervalMs)
        return;
    QApplication::processEvents();
    m_sinceEvents.start();
}

void QtInteraction::openUrl(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

bool QtInteraction::observation(QString& text, const std::function<void(const QString&)>& save) {
    TFRMOBS window(text, save, m_parent);
    const bool ok = window.exec() == QDialog::Accepted;
    text = window.text();
    return ok;
}

void QtInteraction::sqlListing(const QString& text) {
    TFrmSql window(text, m_parent);
    window.exec();
}

std::optional<data::LinkRow> QtInteraction::searchLink(data::LinkSearch& search) {
    TFrmPesquisaVinculo window(search, *this, m_parent);
    if (window.exec() != QDialog::Accepted)
        return std::nullopt;
    return window.chosen();
}

} // namespace qarvel::app
