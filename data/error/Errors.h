#pragma once

#include <QString>

#include <stdexcept>

namespace qarvel::data {

// Error classes the application handler tells apart; the text is what the user may see.
class AppError : public std::runtime_error {
public:
    enum class Kind { DataAccess, Conversion, Other };

    AppError(Kind kind, const QString& text)
        : std::runtime_error(text.toStdString()), m_kind(kind), m_text(text) {}

    Kind kind() const { return m_kind; }
    const QString& text() const { return m_text; }

private:
    Kind m_kind;
    QString m_text;
};

// A value that does not convert: "'abc' is not a valid integer value".
inline AppError conversionError(const QString& text) {
    return AppError(AppError::Kind::Conversion, text);
}

// Dataset and field failures: "qrContas: Field 'VLTOTAL' not found".
inline AppError dataAccessError(const QString& text) {
    return AppError(AppError::Kind::DataAccess, text);
}

// Raised after a fatal message has been shown: the program ends without touching the
// database again. The cause tells a database that cannot be used from a configuration that is
// missing or wrong (VORN.INI).
class TerminateProgram : public std::runtime_error {
public:
    enum class Cause { Database, Configuration };

    explicit TerminateProgram(Cause cause = Cause::Database)
        : std::runtime_error("program terminated"), m_cause(cause) {}

    Cause cause() const { return m_cause; }

private:
    Cause m_cause;
};

// Raised at a safe point after the program was asked to stop by a signal (SIGTERM, SIGINT):
// the work stops there, nothing more is written.
class Interrupted : public std::runtime_error {
public:
    explicit Interrupted(int signal) : std::runtime_error("interrupted"), m_signal(signal) {}

    int signal() const { return m_signal; }

private:
    int m_signal;
};

} // namespace qarvel::data
