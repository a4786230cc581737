#pragma once

#include "data/Interaction.h"

#include <QString>

#include <vector>

namespace qarvel::errors {

// How an error reaches the user: the messages to show, in order, and what follows them.
struct ErrorMessage {
    QString caption;
    data::MessageIcon icon = data::MessageIcon::Information;
    QString text;
};

struct ErrorOutcome {
    std::vector<ErrorMessage> messages;
    bool endProgram = false;
    bool reconnect = false; // close and reopen the accounting connection
};

// An error as the handlers see it: its class and its text.
struct ErrorInfo {
    enum class Class { ServerError, DataAccess, Conversion, Other };
    Class errorClass = Class::Other;
    QString text;
    long serverCode = 0; // status code of a database server error
};

// Support addresses the messages point to; configuration values.
struct SupportContact {
    QString downloadArea = QStringLiteral("https://www.korvante.com.br/suporte/downloads");
    QString contact = QStringLiteral("o suporte técnico da Korvante (suporte@korvante.com.br)");
};

} // namespace qarvel::errors
