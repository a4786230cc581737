#pragma once

#include "errors/ErrorMessage.h"

#include <exception>
#include <optional>

namespace qarvel::errors {

// Classifies what a command threw.
ErrorInfo describeError(std::exception_ptr error);

// The main window's handler: the Portuguese message for an error text, first matching rule
// wins; an empty text shows nothing.
std::optional<ErrorMessage> AppException(const QString& text, const SupportContact& support);

namespace detail {
// Rules 1 to 19 of the main handler; nullopt when none matches. The alternative handler reuses
// them with its own structure texts.
struct StructureTexts {
    QString notFoundInstruction;
    bool typeChangedRule = false;
};
std::optional<ErrorMessage> knownErrorRules(const QString& text, const SupportContact& support,
                                            const StructureTexts& structure);
} // namespace detail

} // namespace qarvel::errors
