/*
 * Routes a thrown error through describeError. In alternative mode it goes to
 * alternativeAppException, which computes a full outcome; otherwise it goes to AppException, which
 * yields at most one message. show displays the messages in order before any action runs.
 * reconnect and endProgram each run only when the outcome asks for them and a callback was
 * supplied.
 */
#include "errors/ErrorReporter.h"

#include "errors/AppException.h"
#include "errors/TrataErros.h"

namespace qarvel::errors {

ErrorReporter::ErrorReporter(data::Interaction& ui, SupportContact support, bool alternative,
                             Actions actions)
    : m_ui(ui), m_support(std::move(support)), m_alternative(alternative),
      m_actions(std::move(actions)) {}

void ErrorReporter::report(std::exception_ptr error) {
    const ErrorInfo info = describeError(error);
    if (m_alternative) {
        show(alternativeAppException(info, m_support));
        return;
    }
    ErrorOutcome outcome;
    if (auto message = AppException(info.text, m_support))
        outcome.messages.push_back(*message);
    show(outcome);
}

void ErrorReporter::show(const ErrorOutcome& outcome) {
    for (const ErrorMessage& message : outcome.messages)
        m_ui.inform(message.caption, message.text, message.icon);
    if (outcome.reconnect && m_actions.reconnect)
        m_actions.reconnect();
    if (outcome.endProgram && m_actions.endProgram)
        m_actions.endProgram();
}

} // namespace qarvel::errors
