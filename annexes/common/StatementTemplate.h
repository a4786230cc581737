#pragma once

#include "annexes/common/SqlFragment.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace qarvel::annexes {

// The values a module splices into its statements, by placeholder name.
using StatementValues = QHash<QString, SqlFragment>;

// A statement as its file holds it: SQL text with named placeholders "${name}". The text
// between placeholders is taken byte for byte, trailing blanks included.
class StatementTemplate {
public:
    // Reads a file or a resource (":/statements/..."); throws data::AppError when it is missing.
    static StatementTemplate load(const QString& path);
    explicit StatementTemplate(QString text, QString origin = QString());

    const QString& text() const { return m_text; }
    // Every placeholder name, in order of first use.
    QStringList placeholders() const;
    // The statement with each placeholder replaced; throws data::AppError naming a placeholder
    // without a value.
    QString fill(const StatementValues& values) const;

private:
    QString m_text;
    QString m_origin;
};

} // namespace qarvel::annexes
