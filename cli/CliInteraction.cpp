#include "cli/CliInteraction.h"

namespace qarvel::cli {

data::MessageButton CliInteraction::message(const data::Message& message) {
    data::MessageButton answer = message.defaultButton;
    if (message.buttons == data::MessageButtons::YesNo) {
        const QString& text = message.text;
        bool yes = message.defaultButton == data::MessageButton::Yes;
        if (text.startsWith(QStringLiteral("Este Relatório é Anual")) ||
            text.startsWith(QStringLiteral("Esse relatório é anual")))
            yes = m_answers.annual;
        else if (text.startsWith(QStringLiteral("Deseja imprimir contas com saldo zerado")))
            yes = m_answers.zeroBalances;
        else if (text.startsWith(QStringLiteral("Deseja imprimir os remanejamentos")))
            yes = m_answers.reallocations;
        else if (text.startsWith(QStringLiteral("Deseja publicar")))
            yes = m_answers.publish;
        answer = yes ? data::MessageButton::Yes : data::MessageButton::No;
    }
    m_log << message.caption << QStringLiteral(": ") << message.text;
    if (message.buttons != data::MessageButtons::Ok)
        m_log << (answer == data::MessageButton::Yes ? QStringLiteral(" [Sim]")
                                                     : QStringLiteral(" [Não]"));
    m_log << Qt::endl;
    return answer;
}

void CliInteraction::pleaseWait(const QString& text) {
    if (!text.isEmpty())
        m_log << text << Qt::endl;
}

void CliInteraction::openUrl(const QUrl& url) {
    m_log << url.toString() << Qt::endl;
}

bool CliInteraction::observation(QString& text, const std::function<void(const QString&)>& save) {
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
