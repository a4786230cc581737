#pragma once

#include "data/Interaction.h"

#include <QPointer>

class QWidget;

namespace qarvel::app {

class TfrmAguardeVista;

// Real dialogs: message boxes with the captions, icons and default buttons asked for, the
// please-wait window and the default browser.
class QtInteraction : public data::Interaction {
public:
    explicit QtInteraction(QWidget* parent = nullptr);
    ~QtInteraction() override;

    void setParent(QWidget* parent) { m_parent = parent; }

    data::MessageButton message(const data::Message& message) override;
    void pleaseWait(const QString& text) override;
    void openUrl(const QUrl& url) override;
    bool observation(QString& text, const std::function<void(const QString&)>& save) override;
    void sqlListing(const QString& text) override;
    std::optional<data::LinkRow> searchLink(data::LinkSearch& search) override;

private:
    QPointer<QWidget> m_parent;
    TfrmAguardeVista* m_wait = nullptr;
};

} // namespace qarvel::app
