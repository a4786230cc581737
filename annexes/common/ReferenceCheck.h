#pragma once

#include "annexes/common/Command.h"

#include <QStringList>

#include <functional>

namespace qarvel::dataset {
class Dataset;
}

namespace qarvel::annexes {

// Every figure of `own` against `reference`, row by row in the order the rows come, every field
// of the reference: one Portuguese line per difference, empty when all agree. An empty figure
// differs from zero.
QStringList figureDifferences(dataset::Dataset& own, dataset::Dataset& reference);

// Builds the command's module on its own statements and on the original ones, lets `handOver` fill
// each one's fields, opens their statements and compares their main datasets. Empty for a
// command without a reference set.
QStringList referenceDifferences(const Command& command, ModuleContext& context,
                                 const std::function<void(AnnexModule&)>& handOver);

} // namespace qarvel::annexes
