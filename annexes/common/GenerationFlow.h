#pragma once

#include "annexes/common/AnnexModule.h"
#include "annexes/common/Command.h"
#include "annexes/common/ModuleContext.h"
#include "data/RunContext.h"

#include <QString>

#include <functional>

namespace qarvel::annexes {

// The selection controls as they stand when a command runs.
struct Selection {
    int monthIndex = -1;  // 0 = January; -1 = none chosen
    QString monthBoxText; // "03 - Março"
    QString vingrupo;     // link group box
    QString vincodigo;    // link code box
    QString lgrupo;       // the link group's name shown beside the box
};

// How a command ended.
enum class RunResult {
    Refused,           // the command only shows its message
    NoMonth,           // no month chosen
    Declined,          // No to the annual question or Cancel in the observation window
    NotAvailable,      // its module is not part of this version
    NotPrinted,        // the module printed nothing and said why
    Cancelled,         // stopped in the please-wait window: nothing printed or published
    Printed,           // printed, not published
    Published,         // printed and stored in the transparency table
    PublicationFailed, // printed; publishing failed, said why and left the portal as it was
    Stopped,           // printed; the program was asked to end before publishing
};

// The common flow of every annex command: month check, annual question, observation, module,
// template, hand-over, output settings, please-wait window, printing, publishing.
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

private:
    bool annualConfirmed(const Command& command, const Selection& selection);
    HandOver handOver(const Command& command, const Selection& selection,
                      const QString& observation) const;

    ModuleContext& m_context;
    data::RunContext& m_run;
};

} // namespace qarvel::annexes
