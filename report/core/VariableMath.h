#pragma once

#include <QVariant>

namespace qarvel::report {

// Adds a row's value to a running sum. Money stays exact: once money takes part the sum is
// money; integers stay integers; otherwise the sum is a double. Null values and texts that are
// not numbers add nothing.
QVariant addToSum(const QVariant& sum, const QVariant& value);

} // namespace qarvel::report
