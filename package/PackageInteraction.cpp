/*
 * Answers each data::Interaction call without a user: questions from the package's answer table,
 * observations from the given text, and progress, cancel and log calls passed on to optional
 * hooks. Each hook is tested before it is called, so any of them may be left empty. Plain messages
 * are both logged and kept until takeMessages() hands them over; links and URLs are ignored.
 */
#include "package/PackageInteraction.h"

namespace qarvel::package {

// Any message whose buttons are not just Ok counts as a question: a recorded answer wins, Publish
// with no recorded answer becomes No, and anything else keeps its default. Any answer other than
// Yes is logged as "[Não]".
data::MessageButton PackageInteraction::message(const data::Message& message) {
    data::MessageButton answer = message.defaultButton;
    if (message.buttons != data::MessageButtons::Ok) {
        const auto given = m_answers.questions.constFind(message.id);
        if (given != m_answers.questions.constEnd())
            answer = *given ? data::MessageButton::Yes : data::MessageButton::No;
        else if (message.id == data::question::Publish)
            answer = data::MessageButton::No;
        log(message.caption + QStringLiteral(": ") + message.text +
            (answer == data::MessageButton::Yes ? QStringLiteral(" [Sim]")
                                                : QStringLiteral(" [Não]")));
        return answer;
    }
    // Only plain Ok messages are kept for takeMessages(); questions are only logged.
    m_messages << message.text;
    log(message.caption + QStringLiteral(": ") + message.text);
    return answer;
}

void PackageInteraction::pleaseWait(const QString& text) {
    // An empty please-wait text is not passed on to annexStatus.
    if (text.isEmpty())
        return;
    if (m_hooks.annexStatus)
        m_hooks.annexStatus(text);
}

void PackageInteraction::pleaseWaitProgress(int pages) {
    if (m_hooks.pages)
        m_hooks.pages(pages);
}

bool PackageInteraction::cancelRequested() {
    // A program stop also counts as a cancel, so code that polls only cancelRequested still ends
    // when the program is ending.
    return (m_hooks.cancelRequested && m_hooks.cancelRequested()) || stopRequested();
}

bool PackageInteraction::stopRequested() {
    return m_hooks.stopRequested && m_hooks.stopRequested();
}

void PackageInteraction::openUrl(const QUrl&) {}

bool PackageInteraction::observation(QString& text,
                                     const std::function<void(const QString&)>& save) {
    // Without a given observation, the text passed in is kept and is what save receives.
    if (m_answers.observation)
        text = *m_answers.observation;
    if (m_answers.saveObservation)
        save(text);
    return true;
}

void PackageInteraction::sqlListing(const QString& text) {
    if (m_answers.showSql)
        log(text);
}

std::optional<data::LinkRow> PackageInteraction::searchLink(data::LinkSearch&) {
    return std::nullopt;
}

QStringList PackageInteraction::takeMessages() {
    QStringList messages;
    // Swapping leaves the member empty, so each call returns only the messages since the one
    // before.
    messages.swap(m_messages);
    return messages;
}

void PackageInteraction::log(const QString& line) {
    if (m_hooks.log)
        m_hooks.log(line);
}

} // namespace qarvel::package
