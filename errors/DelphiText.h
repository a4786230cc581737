#pragma once

#include <QString>

namespace qarvel::errors {

// Text helpers with 1-based positions, so message rules can be written the way error texts are
// cut: pos() is 0 when absent; copy() clips to the text and gives "" for a start past its end or
// a count below one.
int pos(const QString& needle, const QString& haystack);
QString copy(const QString& text, int start, int count);
// Upper-cases the letters a to z only, leaving accented letters as they are.
QString upperAscii(const QString& text);

} // namespace qarvel::errors
