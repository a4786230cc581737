#pragma once

#include "data/Interaction.h"

#include <QStringList>

#include <deque>
#include <map>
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
        enum class Kind {
            Message,
            Notice,
            PleaseWait,
            OpenUrl,
            Observation,
            SqlListing,
            LinkSearch
        } kind;
        Message message;
        MessageButton answer = MessageButton::Ok;
        QString text; // please-wait text or address
    };

    void answer(MessageButton button) { m_answers.push_back(button); }
    // Answers every question with this id the same way, before the list is consulted.
    void answer(const QString& id, MessageButton button) { m_answersById[id] = button; }
    void answerObservation(const ObservationAnswer& answer) { m_observations.push_back(answer); }
    void answerLinkSearch(std::optional<LinkRow> choice) { m_links.push_back(std::move(choice)); }
    // Asks to stop once the please-wait window has shown this many pages.
    void cancelAtPage(int pages) { m_cancelAtPage = pages; }
    // Behaves as if a stop signal arrived just before the program looks for the `check`-th
    // time (1 for the first) whether it should stop.
    void stopAtCheck(int check) { m_stopAtCheck = check; }

    MessageButton message(const Message& message) override;
    void notice(const QString& caption, const QString& text) override;
    void pleaseWait(const QString& text) override;
    void pleaseWaitProgress(int pages) override { m_pages = pages; }
    bool cancelRequested() override { return m_cancelAtPage > 0 && m_pages >= m_cancelAtPage; }
    bool stopRequested() override {
        ++m_stopChecks;
        return m_stopAtCheck > 0 && m_stopChecks >= m_stopAtCheck;
    }
    // How many times the program looked whether it should stop.
    int stopChecks() const { return m_stopChecks; }
    void openUrl(const QUrl& url) override;
    bool observation(QString& text, const std::function<void(const QString&)>& save) override;
    void sqlListing(const QString& text) override;
    // Recorded as a listing whose message caption is the window's caption.
    void listing(const QString& title, const QString& caption, const QString& text) override;
    std::optional<LinkRow> searchLink(LinkSearch& search) override;

    const std::vector<Event>& events() const { return m_events; }
    // The message boxes, notices aside.
    std::vector<Message> messages() const;
    // The texts of the notices.
    QStringList notices() const;
    // The last page count the please-wait window showed.
    int pagesShown() const { return m_pages; }
    // One line per event: "caption | text -> answer", for readable test failures and logs.
    QStringList transcript() const;
    void clear() { m_events.clear(); }

private:
    std::deque<MessageButton> m_answers;
    std::map<QString, MessageButton> m_answersById;
    std::deque<ObservationAnswer> m_observations;
    std::deque<std::optional<LinkRow>> m_links;
    std::vector<Event> m_events;
    int m_pages = 0;
    int m_cancelAtPage = 0;
    int m_stopAtCheck = 0;
    int m_stopChecks = 0;
};

} // namespace qarvel::data
