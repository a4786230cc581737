#pragma once

#include "data/Configuration.h"
#include "data/Interaction.h"
#include "data/TDmTCE.h"
#include "data/Tdm.h"
#include "data/format/Formatter.h"

#include <functional>

namespace qarvel::report {
class Report;
}

namespace qarvel::annexes {

class AnnexWindows;

// What the annex modules reach besides their own data: the data modules, the user, the
// formatter, how a report gets its devices and the register windows (windows in the program,
// files on the command line).
struct ModuleContext {
    data::Tdm& dm;
    data::TDmTCE& dmTce;
    data::Interaction& ui;
    const format::Formatter& formatter;
    // Plugs the preview window and the print dialog, or their command-line stand-ins.
    std::function<void(report::Report&)> installDevices;
    // The typed-data and councillors' windows; null where there are none.
    AnnexWindows* windows = nullptr;

    const data::Configuration& configuration() const { return dm.configuration(); }
};

} // namespace qarvel::annexes
