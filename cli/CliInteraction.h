#pragma once

#include "data/Interaction.h"

#include <QString>
#include <QTextStream>

namespace qarvel::cli {

// The command line's answers: questions are answered from the options, messages are written to
// the error stream, the observation window takes the text given.
class CliInteraction : public data::Interaction {
public:
    struct Answers {
        bool annual = false;
        bool zeroBalances = false;
        bool reallocations = false;
        bool publish = false;
        std::optional<QString> observation;
        bool saveObservation = false;
        bool showSql = false;
    };

    CliInteraction(Answers answers, QTextStream& log) : m_answers(std::move(answers)), m_log(log) {}

    data::MessageButton message(const data::Message& message) override;
    void pleaseWait(const QString& text) override;
    void openUrl(const QUrl& url) override;
    bool observation(QString& text, const std::function<void(const QString&)>& save) override;
    void sqlListing(const QString& text) override;
    std::optional<data::LinkRow> searchLink(data::LinkSearch& search) override;

    Answers& answers() { return m_answers; }

private:
    Answers m_answers;
    QTextStream& m_log;
};

} // namespace qarvel::cli
