/*
 * Stands in for the user: each question is answered from queues filled in advance, and every call
 * is appended, with the answer it got, to one event list. The queries read that list: messages and
 * notices filter it by kind, and the transcript renders each event as one line. Queued answers are
 * consumed front first, so they must be queued in the order the questions will come.
 */
#include "data/ScriptedInteraction.h"

namespace qarvel::data {

namespace {

// Labels the transcript shows for each button; a value outside the switch gives an empty text.
QString buttonName(MessageButton button) {
    switch (button) {
    case MessageButton::Ok:
        return QStringLiteral("OK");
    case MessageButton::Yes:
        return QStringLiteral("Sim");
    case MessageButton::No:
        return QStringLiteral("Não");
    case MessageButton::Cancel:
        return QStringLiteral("Cancelar");
    }
    return QString();
}

} // namespace

MessageButton ScriptedInteraction::message(const Message& message) {
    MessageButton answer = message.defaultButton;
    const auto byId = m_answersById.find(message.id);
    // OK-only boxes never consume an answer. For other boxes an answer set for the message id wins
    // over the queue and is never used up. With both empty, the default button answers.
    if (message.buttons != MessageButtons::Ok && byId != m_answersById.end()) {
        answer = byId->second;
    } else if (message.buttons != MessageButtons::Ok && !m_answers.empty()) {
        answer = m_answers.front();
        m_answers.pop_front();
    }
    m_events.push_back(Event{Event::Kind::Message, message, answer, QString()});
    return answer;
}

void ScriptedInteraction::notice(const QString& caption, const QString& text) {
    m_events.push_back(Event{Event::Kind::Notice,
                             Message{caption, text, MessageIcon::Warning, MessageButtons::Ok,
                                     MessageButton::Ok, QString()},
                             MessageButton::Ok, text});
}

void ScriptedInteraction::pleaseWait(const QString& text) {
    m_events.push_back(Event{Event::Kind::PleaseWait, Message{}, MessageButton::Ok, text});
}

void ScriptedInteraction::openUrl(const QUrl& url) {
    m_events.push_back(Event{Event::Kind::OpenUrl, Message{}, MessageButton::Ok, url.toString()});
}

// With no queued answer the default ObservationAnswer applies: text unchanged, no save, and true
// is returned. Save runs after any typed text is applied, so it receives the new text.
bool ScriptedInteraction::observation(QString& text,
                                      const std::function<void(const QString&)>& save) {
    ObservationAnswer answer;
    if (!m_observations.empty()) {
        answer = m_observations.front();
        m_observations.pop_front();
    }
    if (answer.text)
        text = *answer.text;
    if (answer.save)
        save(text);
    m_events.push_back(
        Event{Event::Kind::Observation, Message{}, MessageButton::Ok,
              (answer.save ? QStringLiteral("Salvar + ") : QString()) +
                  (answer.ok ? QStringLiteral("Imprimir/Visualizar") : QStringLiteral("Cancela")) +
                  QStringLiteral(": ") + text});
    return answer.ok;
}

void ScriptedInteraction::sqlListing(const QString& text) {
    m_events.push_back(Event{Event::Kind::SqlListing, Message{}, MessageButton::Ok, text});
}

// Reuses the SqlListing kind, so the transcript shows listings under the sql prefix; the title
// goes into the message text.
void ScriptedInteraction::listing(const QString& title, const QString& caption,
                                  const QString& text) {
    Message window;
    window.caption = caption;
    window.text = title;
    m_events.push_back(Event{Event::Kind::SqlListing, window, MessageButton::Ok, text});
}

std::optional<LinkRow> ScriptedInteraction::searchLink(LinkSearch& search) {
    // The search is loaded before any answer is taken. An empty queue, or a queued empty choice,
    // records Cancela and returns no row.
    search.CARREGA(true);
    std::optional<LinkRow> choice;
    if (!m_links.empty()) {
        choice = m_links.front();
        m_links.pop_front();
    }
    m_events.push_back(
        Event{Event::Kind::LinkSearch, Message{}, MessageButton::Ok,
              choice ? choice->vingrupo + u' ' + choice->vincodigo : QStringLiteral("Cancela")});
    return choice;
}

std::vector<Message> ScriptedInteraction::messages() const {
    std::vector<Message> result;
    for (const Event& event : m_events) {
        if (event.kind == Event::Kind::Message)
            result.push_back(event.message);
    }
    return result;
}

QStringList ScriptedInteraction::notices() const {
    QStringList result;
    for (const Event& event : m_events) {
        if (event.kind == Event::Kind::Notice)
            result << event.text;
    }
    return result;
}

// Each kind gets a fixed prefix; a message line ends with the button name, e.g. "Atenção |
// Continuar? -> Sim".
QStringList ScriptedInteraction::transcript() const {
    QStringList lines;
    for (const Event& event : m_events) {
        switch (event.kind) {
        case Event::Kind::Message:
            lines << event.message.caption + QStringLiteral(" | ") + event.message.text +
                         QStringLiteral(" -> ") + buttonName(event.answer);
            break;
        case Event::Kind::Notice:
            lines << QStringLiteral("aviso | ") + event.message.caption + QStringLiteral(" | ") +
                         event.text;
            break;
        case Event::Kind::PleaseWait:
            lines << QStringLiteral("aguarde | ") + event.text;
            break;
        case Event::Kind::OpenUrl:
            lines << QStringLiteral("abrir | ") + event.text;
            break;
        case Event::Kind::Observation:
            lines << QStringLiteral("observação | ") + event.text;
            break;
        case Event::Kind::SqlListing:
            lines << QStringLiteral("sql | ") + event.text;
            break;
        case Event::Kind::LinkSearch:
            lines << QStringLiteral("vínculos | ") + event.text;
            break;
        }
    }
    return lines;
}

} // namespace qarvel::data
