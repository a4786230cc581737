#pragma once

#include "data/Interaction.h"

#include <QElapsedTimer>
#include <QPointer>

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

    data::MessageButton message(const data::Message& message) override;
    void pleaseWait(const QString& text) override;
    void pleaseWaitProgress(int pages) override;
    bool cancelRequested() override;
    // The please-wait window while it is open.
    TfrmAguardeVista* pleaseWaitWindow() const { return m_wait; }
    void openUrl(const QUrl& url) override;
    bool observation(QString& text, const std::function<void(const QString&)>& save) override;
    void sqlListing(const QString& text) override;
    std::optional<data::LinkRow> searchLink(data::LinkSearch& search) override;

private:
    QPointer<QWidget> m_parent;
    void processEvents();

    TfrmAguardeVista* m_wait = nullptr;
    QElapsedTimer m_sinceEvents; // the work runs on this thread: let the window breathe
};

} // namespace qarvel::app
