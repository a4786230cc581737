#pragma once

#include "data/Interaction.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qarvel::package {

// The answers a package runs with: questions by id, and the observation every annex prints
// instead of its recorded one.
struct Answers {
    QHash<QString, bool> questions;
    std::optional<QString> observation;
    bool saveObservation = false;
    bool showSql = false;
};

// The user as a package sees them: nobody is asked anything while the annexes run one after
// the other. A question takes its answer from the package's answers, else its default button,
// except publishing, which a package does only when asked to. The observation window keeps the
// month's recorded text; messages are written to the log and kept as the reasons of the annex
// running; the please-wait window becomes the package's progress.
class PackageInteraction : public data::Interaction {
public:
    struct Hooks {
        std::function<void(const QString&)> log;         // one line per message; may be empty
        std::function<void(const QString&)> annexStatus; // the please-wait text of each annex
        std::function<void(int pages)> pages;            // pages of the annex laid out so far
        std::function<bool()> cancelRequested;           // the user stopped the package
        std::function<bool()> stopRequested;             // the program is ending
    };

    PackageInteraction(Answers answers, Hooks hooks)
        : m_answers(std::move(answers)), m_hooks(std::move(hooks)) {}

    data::MessageButton message(const data::Message& message) override;
    void pleaseWait(const QString& text) override;
    void pleaseWaitProgress(int pages) override;
    bool cancelRequested() override;
    bool stopRequested() override;
    void openUrl(const QUrl& url) override;
    bool observation(QString& text, const std::function<void(const QString&)>& save) override;
    void sqlListing(const QString& text) override;
    std::optional<data::LinkRow> searchLink(data::LinkSearch& search) override;

    // The messages shown since the last call, oldest first: why an annex printed nothing.
    QStringList takeMessages();

private:
    void log(const QString& line);

    Answers m_answers;
    Hooks m_hooks;
    QStringList m_messages;
};

} // namespace qarvel::package
