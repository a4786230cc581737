#pragma once

#include "data/firebird/ResultSet.h"
#include "data/firebird/Statement.h"

namespace qarvel::dataset {

class Dataset;

// Replaces the rows of `dataset` with a select's result, as Dataset::loadRows does: without
// declared data fields the columns become fields (texts with their size, NUMERIC and DECIMAL
// with up to four decimals as exact currency, with more as float, blobs as memo or blob).
void fillFromResult(Dataset& dataset, const fb::ResultSet& result);
// The same for the rows an executed select has not delivered yet.
void fillFromStatement(Dataset& dataset, fb::Statement& statement);

} // namespace qarvel::dataset
