#pragma once

#include "data/format/Formatter.h"

#include <QString>
#include <QVariant>

namespace qarvel::report {

// The text a data item prints for a value: money, integers and floats through the number
// pattern, dates through the date pattern (the short date when none), texts as they are, null
// as an empty text. With blankWhenZero a numeric zero prints nothing.
QString valueText(const format::Formatter& formatter, const QVariant& value, const QString& pattern,
                  bool blankWhenZero);

// True when the value is a number (money, integer or float) equal to zero.
bool isNumericZero(const QVariant& value);

} // namespace qarvel::report
