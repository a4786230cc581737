#pragma once

#include "data/Interaction.h"

#include <QStringList>

#include <deque>
#include <vector>

namespace qarvel::data {

// Answers questions from a prepared list and records everything it was asked, in order.
// A question with no answer left gets its default button.
class ScriptedInteraction : public Interaction {
public:
    struct Event {
        enum class Kind { Message, PleaseWait, OpenUrl } kind;
        Message message;
        MessageButton answer = MessageButton::Ok;
        QString text; // please-wait text or address
    };

    void answer(MessageButton button) { m_answers.push_back(button); }

    MessageButton message(const Message& message) override;
    void pleaseWait(const QString& text) override;
    void openUrl(const QUrl& url) override;

    const std::vector<Event>& events() const { return m_events; }
    std::vector<Message> messages() const;
    // One line per event: "caption | text -> answer", for readable test failures and logs.
    QStringList transcript() const;
    void clear() { m_events.clear(); }

private:
    std::deque<MessageButton> m_answers;
    std::vector<Event> m_events;
};

} // namespace qarvel::data
