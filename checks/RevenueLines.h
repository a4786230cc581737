#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <optional>

namespace qarvel::checks {

// The LIKE patterns of a revenue-base rule whose condition is nothing but
// "RECDIS.CODRE LIKE '<pattern>'" terms joined by OR, brackets allowed; nothing for any other
// condition (a link, a source, a NOT), which no line of Annex 04 matches as a whole.
std::optional<QStringList> codePatterns(const QString& condition);

// SQL LIKE as an anchored expression: '%' any run of characters, '_' exactly one.
QRegularExpression likeExpression(const QString& pattern);

// The codes among `codes` that no other code of the list details: Annex 04 prints every level
// of the classification, and only these lines add up without counting a revenue twice.
// Deduction lines (codes beginning with 9) are left out.
QStringList detailCodes(const QStringList& codes);

} // namespace qarvel::checks
