#pragma once

#include "annexes/common/Command.h"

#include <QString>

#include <vector>

namespace qarvel::data {
class Configuration;
}

namespace qarvel::package {

// Which annexes a run over a whole month takes from the command table.
enum class Scope {
    // The monthly annexes, Annex 06 when its typed file exists (the command line's --lote).
    Batch,
    // The batch, Annex 21 when its register exists and, in December, the year-end annexes
    // (Annex 24 when its typed file exists): what the court receives for the month.
    Package,
};

// One annex of the month as the plan found it.
struct PlannedAnnex {
    enum class Kind {
        Generate,    // runs
        Unavailable, // its module is not part of this version
        NoFile,      // a typed register whose file was never written
    };
    const annexes::Command* command = nullptr;
    Kind kind = Kind::Generate;
    QString reason; // why it does not run
};

// The annexes of `month` (1 to 12) in the command table's order. Refusals, managerial reports
// and check boxes without a command never belong to a month's annexes.
std::vector<PlannedAnnex> planMonth(const std::vector<annexes::Command>& table, int month,
                                    Scope scope, const data::Configuration& configuration);

// The base of an annex's file names: "ANEXO_05_IN13_03".
QString annexFileBase(const annexes::Command& command, int month);

} // namespace qarvel::package
