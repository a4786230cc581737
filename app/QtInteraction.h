#pragma once

#include "data/Interaction.h"

#include <QElapsedTimer>
#include <QPointer>

#include <memory>

class QTimer;
class QWidget;

namespace qarvel::app {

class TfrmAguardeVista;

// Real dialogs: message boxes with the captions, icons and default buttons asked for, the
// please-wait window and the default browser. The work runs on the window's thread, so
// progress and the question whether to stop let the please-wait window handle its events.
class QtInteraction : public data::Interaction {
public:
    explicit QtInteraction(QWidget* parent = nullptr);
    ~QtInteraction() override;

    void setParent(QWidget* parent) { m_parent = parent; }

    // The program is ending as if the user had asked (a stop signal): every question from now
    // on, and every dialog already open, gets its safe answer (No, else Cancel, else OK), other
    // windows over the main one close, and the work stops at its next safe point.
    void endWork();
    bool ending() const { return m_ending; }

    data::MessageButton message(const data::Message& message) override;
    void pleaseWait(const QString& text) override;
    void pleaseWaitProgress(int pages) override;
    bool cancelRequested() override;
    bool stopRequested() override { return m_ending; }
    // The please-wait window while it is open.
    TfrmAguardeVista* pleaseWaitWindow() const { return m_wait; }
    void openUrl(const QUrl& url) override;
    bool observation(QString& text, const std::function<void(const QString&)>& save) override;
    void sqlListing(const QString& text) override;
    void listing(const QString& title, const QString& caption, const QString& text) override;
    std::optional<data::LinkRow> searchLink(data::LinkSearch& search) override;

private:
    QPointer<QWidget> m_parent;
    void processEvents();
    // Answers or closes every window open over the main one.
    void closeOpenWindows();

    bool m_ending = false;
    std::unique_ptr<QTimer> m_sweeper; // answers the windows that still open while ending

    TfrmAguardeVista* m_wait = nullptr;
    QElapsedTimer m_sinceEvents; // the work runs on this thread: let the window breathe
};

} // namespace qarvel::app
