/*
 * Wraps the user's interaction for silent runs: messages return their default button, the
 * observation reports success without calling save, link search finds nothing, and the other
 * methods here do nothing.
 */
#include "checks/QuietInteraction.h"

namespace qarvel::checks {

data::MessageButton QuietInteraction::message(const data::Message& message) {
    return message.defaultButton;
}

void QuietInteraction::notice(const QString&, const QString&) {}

void QuietInteraction::pleaseWait(const QString&) {}

void QuietInteraction::openUrl(const QUrl&) {}

bool QuietInteraction::observation(QString&, const std::function<void(const QString&)>&) {
    return true;
}

void QuietInteraction::sqlListing(const QString&) {}

std::optional<data::LinkRow> QuietInteraction::searchLink(data::LinkSearch&) {
    return std::nullopt;
}

} // namespace qarvel::checks
