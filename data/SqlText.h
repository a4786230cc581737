#pragma once

#include <QString>

namespace qarvel::data {

// The one way a text becomes an SQL string literal: quotes doubled, enclosed in quotes.
QString sqlQuote(const QString& text);
// The text between the quotes of sqlQuote, for statements that splice around a quote of
// their own ("... LIKE '" + sqlLiteralBody(t) + "%'").
QString sqlLiteralBody(const QString& text);
// True for a plain identifier: a letter or '_' followed by letters, digits, '_' or '$'.
bool isSqlIdentifier(const QString& text);
// True for an optional sign followed by decimal digits only.
bool isIntegerText(const QString& text);

} // namespace qarvel::data
