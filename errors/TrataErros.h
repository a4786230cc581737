#pragma once

#include "data/Configuration.h"
#include "data/ServiceAccount.h"
#include "errors/ErrorMessage.h"

#include <optional>

namespace qarvel::data {
class Tdm;
}

namespace qarvel::errors {

// What the database error translator reads through a private connection of its own.
class PrivateDatabase {
public:
    struct Lock {
        QString bloqBanco;
        QString bloqNome;
        QString bloqMsg;
    };

    virtual ~PrivateDatabase() = default;
    // Both throw when the connection or the statement fails.
    virtual QString configValue(const QString& modulo, const QString& parametro) = 0;
    virtual Lock databaseLock() = 0;
};

// Opens a connection to the year's accounting database for each question and closes it after.
class VornPrivateDatabase : public PrivateDatabase {
public:
    VornPrivateDatabase(const data::Configuration& configuration,
                        const data::ServiceAccount& account, data::Tdm* dm);
    QString configValue(const QString& modulo, const QString& parametro) override;
    Lock databaseLock() override;

private:
    QString databasePath() const;

    const data::Configuration& m_configuration;
    data::ServiceAccount m_account;
    data::Tdm* m_dm;
};

// The translator of database error texts: every matching check adds its message; a deadlock
// ends the program after its message.
ErrorOutcome TrataErroBanco(const QString& text, PrivateDatabase& database);

// The message of a database server error code; nullopt for codes without one.
std::optional<ErrorMessage> MensagemErroIB(long code, const QString& serverText,
                                           const SupportContact& support);

// The handler installed instead of the main one when the program file is "tlx_servidor".
ErrorOutcome alternativeAppException(const ErrorInfo& error, const SupportContact& support);

// Whether the program file's base name selects the alternative handler.
bool usesAlternativeHandler(const QString& executableBaseName);

} // namespace qarvel::errors
