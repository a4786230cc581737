#pragma once

#include "data/Interaction.h"

#include <QHash>
#include <QString>
#include <QTextStream>

#include <optional>
#include <stdexcept>

namespace qarvel::data {
class StopSignals;
}

namespace qarvel::cli {

// A question the options do not answer: the command line stops rather than guess.
class UnansweredQuestion : public std::runtime_error {
public:
    explicit UnansweredQuestion(data::Message question)
        : std::runtime_error("unanswered question"), m_question(std::move(question)) {}
    const data::Message& question() const { return m_question; }

private:
    data::Message m_question;
};

// The command line's answers: questions are answered from the options by their ids, messages
// are written to the error stream, the observation window takes the text given.
class CliInteraction : public data::Interaction {
public:
    struct Answers {
        // Yes or No by question id; the ids of the named options answer No when not given.
        QHash<QString, bool> questions;
        std::optional<QString> observation;
        bool saveObservation = false;
        bool showSql = false;
    };

    // The questions options name, each with its option; without it they are answered No.
    struct NamedQuestion {
        QString option;
        QString id;
    };
    static const std::vector<NamedQuestion>& namedQuestions();

    // After a signal `stop` received, the next question, generation or observation throws
    // data::Interrupted, and a report being laid out stops.
    CliInteraction(Answers answers, QTextStream& log, const data::StopSignals* stop = nullptr)
        : m_answers(std::move(answers)), m_log(log), m_stop(stop) {}

    // Throws UnansweredQuestion for a question with no answer.
    data::MessageButton message(const data::Message& message) override;
    void pleaseWait(const QString& text) override;
    bool cancelRequested() override { return stopRequested(); }
    bool stopRequested() override;
    void openUrl(const QUrl& url) override;
    bool observation(QString& text, const std::function<void(const QString&)>& save) override;
    void sqlListing(const QString& text) override;
    std::optional<data::LinkRow> searchLink(data::LinkSearch& search) override;

    Answers& answers() { return m_answers; }

private:
    void stopHere();

    Answers m_answers;
    QTextStream& m_log;
    const data::StopSignals* m_stop;
};

} // namespace qarvel::cli
