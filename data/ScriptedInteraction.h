#pragma once

#include "data/Interaction.h"

#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

namespace qarvel::data {

// Answers questions from a prepared list and records everything it was asked, in order.
// A question with no answer left gets its default button.
class ScriptedInteraction : public Interaction {
public:
    // What the user does in the observation window: type `text` (when set), press "Salvar"
    // when `save`, then "Imprimir/Visualizar" when `ok`, else "Cancela".
    struct ObservationAnswer {
        std::optional<QString> text;
        bool save = false;
        bool ok = true;
    };

    struct Event {
        enum class Kind { Message, PleaseWait, OpenUrl, Observation, SqlListing, LinkSearch } kind;
        Message message;
        MessageButton answer = MessageButton::Ok;
        QString text; // please-wait text or address
    };

    void answer(MessageButton button) { m_answers.push_back(button); }
    void answerObservation(const ObservationAnswer& answer) { m_observations.push_back(answer); }
    void answerLinkSearch(std::optional<LinkRow> choice) { m_links.push_back(std::move(choice)); }

    MessageButton message(const Message& message) override;
    void pleaseWait(const QString& text) override;
    void openUrl(const QUrl& url) override;
    bool observation(QString& text, const std::function<void(const QString&)>& save) override;
    void sqlListing(const QString& text) override;
    std::optional<LinkRow> searchLink(LinkSearch& search) override;

    const std::vector<Event>& events() const { return m_events; }
    std::vector<Message> messages() const;
    // One line per event: "caption | text -> answer", for readable test failures and logs.
    QStringList transcript() const;
    void clear() { m_events.clear(); }

private:
    std::deque<MessageButton> m_answers;
    std::deque<ObservationAnswer> m_observations;
    std::deque<std::optional<LinkRow>> m_links;
    std::vector<Event> m_events;
};

} // namespace qarvel::data
