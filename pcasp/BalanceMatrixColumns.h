#pragma once

#include <QString>
#include <QVariant>

namespace qarvel::pcasp {

// The information columns of the balance matrix for an account class, taken from the daily
// postings (CONDIA_TCE), in three forms: "A" the column names (a list of texts), "S" a select
// list, "G" the columns run together for grouping.
//
// The default table (unit, account and financial-surplus indicator) serves every state
// without a table of its own; RO has its own table from 2021. Other state tables and year
// ranges are not available in this version: asking for them raises an error.
class BalanceMatrixColumns {
public:
    // `chartState` is the state whose chart applies; `exercicio` the year.
    static QVariant columns(const QString& chartState, int exercicio, int accountClass,
                            const QString& form);

    // Whether the state has a table of its own.
    static bool hasStateTable(const QString& chartState);
};

} // namespace qarvel::pcasp
