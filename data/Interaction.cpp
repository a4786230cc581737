/*
 * Default behaviour of Interaction for subclasses that do not override it: notices become warning
 * messages, progress is ignored, and cancelling or stopping is never requested. The two
 * conveniences build a Message and pass it to the subclass's message().
 */
#include "data/Interaction.h"

namespace qarvel::data {

void Interaction::notice(const QString& caption, const QString& text) {
    inform(caption, text, MessageIcon::Warning);
}

void Interaction::pleaseWaitProgress(int) {}

bool Interaction::cancelRequested() {
    return false;
}

bool Interaction::stopRequested() {
    return false;
}

void Interaction::inform(const QString& caption, const QString& text, MessageIcon icon) {
    // A plain message carries an empty id, since it asks nothing.
    message(Message{caption, text, icon, MessageButtons::Ok, MessageButton::Ok, QString()});
}

bool Interaction::askYesNo(const QString& id, const QString& caption, const QString& text,
                           MessageIcon icon, bool defaultYes) {
    // True only when Yes comes back; No, Cancel or Ok all count as no.
    return message(Message{caption, text, icon, MessageButtons::YesNo,
                           defaultYes ? MessageButton::Yes : MessageButton::No, id}) ==
           MessageButton::Yes;
}

} // namespace qarvel::data
