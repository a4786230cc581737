#pragma once

#include "annexes/common/AnnexModule.h"
#include "annexes/common/Command.h"
#include "annexes/common/ModuleContext.h"
#include "annexes/common/RunResult.h"
#include "data/RunContext.h"

#include <QString>

#include <functional>
#include <memory>

namespace qarvel::annexes {

class TypedDataWindow;

// The selection controls as they stand when a command runs.
struct Selection {
    int monthIndex = -1;  // 0 = January; -1 = none chosen
    QString monthBoxText; // "03 - Março"
    QString vingrupo;     // link group box
    QString vincodigo;    // link code box
    QString lgrupo;       // the link group's name shown beside the box
};

// The common flow of every annex command: month check, annual question, observation, module,
// template, hand-over, output settings, please-wait window, printing, publishing; the typed
// data of Annexes 06 and 24 and the councillors' register through the context's windows.
class GenerationFlow {
public:
    GenerationFlow(ModuleContext& context, data::RunContext& run);

    RunResult run(const Command& command, const Selection& selection);

    // Opens the month list when no month is chosen (the window sets it).
    std::function<void()> dropMonthList;
    // Called with the module after it printed, before publishing (the command line's outputs).
    std::function<void(AnnexModule&, const Command&)> onPrinted;

    bool MES_OK(const Selection& selection);
    // The observation window over the month's RO_OBS row; true to go on with `text` as the
    // window left it.
    bool ObservacaoMes(const QString& ins, const QString& anexo, int month, QString& text);
    // Applies CONFIG.INI to the report and refreshes the expense ordinator.
    void ConfigReport(report::Report& report, const QString& vingrupo);
    // The ordinator of the entity whose code is typed in the link group box.
    void GetOrdenador(const QString& value);
    // The fields the command's letters hand to its module.
    HandOver handOver(const Command& command, const Selection& selection,
                      const QString& observation) const;

private:
    static bool needsWindows(const Command& command);
    // The typed-data window of Annex `anexo`, its data opened, edited or closed as the user
    // answers; Annex 24 asks before it opens the data (`askFirst`).
    std::unique_ptr<TypedDataWindow> openTypedData(const QString& anexo, const Selection& selection,
                                                   bool askFirst);
    RunResult runCouncillors(const Command& command, const Selection& selection);
    // A managerial report: printed in its window (none on the command line), never published.
    RunResult runAnalysis(const Command& command, AnnexModule& module);
    bool annualConfirmed(const Command& command, const Selection& selection);

    ModuleContext& m_context;
    data::RunContext& m_run;
};

} // namespace qarvel::annexes
