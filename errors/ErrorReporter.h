#pragma once

#include "data/Interaction.h"
#include "errors/ErrorMessage.h"

#include <exception>
#include <functional>

namespace qarvel::errors {

// The application-wide handler: turns what a command threw into messages through the
// interaction, then reconnects or ends the program where the rules say so.
class ErrorReporter {
public:
    struct Actions {
        std::function<void()> reconnect;  // close and reopen the accounting connection
        std::function<void()> endProgram; // stop the program after the messages
    };

    ErrorReporter(data::Interaction& ui, SupportContact support, bool alternative, Actions actions);

    void report(std::exception_ptr error);
    // Shows a computed outcome and runs its actions.
    void show(const ErrorOutcome& outcome);

    bool alternative() const { return m_alternative; }

private:
    data::Interaction& m_ui;
    SupportContact m_support;
    bool m_alternative;
    Actions m_actions;
};

} // namespace qarvel::errors
