#pragma once

#include "data/Interaction.h"

namespace qarvel::checks {

// The user's interaction while annexes are opened for their figures only: their messages
// ("Sem valores para imprimir!") and listings are not the user's concern then, so they are
// dropped and questions take their default answer; stop and cancel requests pass through.
class QuietInteraction : public data::Interaction {
public:
    explicit QuietInteraction(data::Interaction& user) : m_user(user) {}

    data::MessageButton message(const data::Message& message) override;
    void notice(const QString& caption, const QString& text) override;
    void pleaseWait(const QString& text) override;
    bool cancelRequested() override { return m_user.cancelRequested(); }
    bool stopRequested() override { return m_user.stopRequested(); }
    void openUrl(const QUrl& url) override;
    bool observation(QString& text, const std::function<void(const QString&)>& save) override;
    void sqlListing(const QString& text) override;
    std::optional<data::LinkRow> searchLink(data::LinkSearch& search) override;

private:
    data::Interaction& m_user;
};

} // namespace qarvel::checks
