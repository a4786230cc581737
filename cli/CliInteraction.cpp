/*
 * Answers the program's questions from the command-line options and writes messages, wait texts
 * and links to the log stream. A received stop signal becomes data::Interrupted at a question, a
 * wait message or the observation.
 */
#include "cli/CliInteraction.h"

#include "data/StopSignals.h"
#include "data/error/Errors.h"

namespace qarvel::cli {

namespace {

// An explicit answer wins; a named option left out answers No; any other unanswered id yields
// nothing, which message() turns into UnansweredQuestion.
std::optional<bool> answerOf(const CliInteraction::Answers& answers, const QString& id) {
    const auto given = answers.questions.constFind(id);
    if (given != answers.questions.constEnd())
        return *given;
    for (const CliInteraction::NamedQuestion& named : CliInteraction::namedQuestions()) {
        if (named.id == id)
            return false;
    }
    return std::nullopt;
}

} // namespace

const std::vector<CliInteraction::NamedQuestion>& CliInteraction::namedQuestions() {
    static const std::vector<NamedQuestion> named{
        {QStringLiteral("--anual"), data::question::Annual},
        {QStringLiteral("--zeradas"), data::question::ZeroBalanceAccounts},
        {QStringLiteral("--remanejamentos"), data::question::Reallocations},
        {QStringLiteral("--publicar"), data::question::Publish},
    };
    return named;
}

bool CliInteraction::stopRequested() {
    return m_stop && m_stop->requested();
}

void CliInteraction::stopHere() {
    if (stopRequested())
        throw data::Interrupted(m_stop->signal());
}

data::MessageButton CliInteraction::message(const data::Message& message) {
    // Ok-only messages are notices, not questions: they keep their default button, need no answer
    // and are logged without [Sim] or [Não].
    data::MessageButton answer = message.defaultButton;
    if (message.buttons != data::MessageButtons::Ok) {
        // Checked before the answer lookup, so a signal stops the run at a question even when that
        // question's answer was given.
        stopHere();
        const std::optional<bool> yes = answerOf(m_answers, message.id);
        if (!yes)
            throw UnansweredQuestion(message);
        answer = *yes ? data::MessageButton::Yes : data::MessageButton::No;
    }
    m_log << message.caption << QStringLiteral(": ") << message.text;
    if (message.buttons != data::MessageButtons::Ok)
        m_log << (answer == data::MessageButton::Yes ? QStringLiteral(" [Sim]")
                                                     : QStringLiteral(" [Não]"));
    m_log << Qt::endl;
    return answer;
}

void CliInteraction::pleaseWait(const QString& text) {
    // Empty text neither logs nor checks for a stop.
    if (text.isEmpty())
        return;
    stopHere();
    m_log << text << Qt::endl;
}

void CliInteraction::openUrl(const QUrl& url) {
    m_log << url.toString() << Qt::endl;
}

bool CliInteraction::observation(QString& text, const std::function<void(const QString&)>& save) {
    stopHere();
    // Without --observacao the text passed in stays; save runs only with --salvar-observacao, and
    // the window always counts as confirmed.
    if (m_answers.observation)
        text = *m_answers.observation;
    if (m_answers.saveObservation)
        save(text);
    return true;
}

void CliInteraction::sqlListing(const QString& text) {
    if (m_answers.showSql)
        m_log << text << Qt::endl;
}

std::optional<data::LinkRow> CliInteraction::searchLink(data::LinkSearch&) {
    return std::nullopt;
}

} // namespace qarvel::cli
