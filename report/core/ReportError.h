#pragma once

#include <QString>

#include <stdexcept>

namespace qarvel::report {

// A report that cannot be loaded, laid out or sent to its device. The text is Portuguese and
// may be shown to the user as it is.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& text)
        : std::runtime_error(text.toStdString()), m_text(text) {}

    const QString& text() const { return m_text; }

private:
    QString m_text;
};

} // namespace qarvel::report
