#pragma once

#include "annexes/common/GenerationFlow.h"
#include "data/RunContext.h"
#include "data/TDmTCE.h"
#include "data/Tdm.h"
#include "data/format/Formatter.h"
#include "package/FrontMatter.h"
#include "package/PackageInteraction.h"
#include "package/PackagePlan.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <vector>

namespace qarvel::package {

// What to make of the month.
struct PackageRequest {
    QString folder;
    Scope scope = Scope::Package;
    // The package: a merged PDF with cover and index and the summary, each annex also as a
    // workbook, everything written under a staging name that takes the folder's name only
    // when the package is complete. Without it (the batch) each annex's PDF and CSV go
    // straight into the folder.
    bool complete = true;
    Answers answers;
    QDateTime printTime; // the date the reports print; now when not valid
    QString version;     // the program's, for the cover
    // The statements of the annexes to come run on a second attachment, from the last annex
    // back, while the current one prints.
    bool concurrent = false;
    // The checks between annexes the cover prints (see FrontMatter).
    std::vector<CheckLine> checks;
};

// How one annex of the month ended.
struct AnnexOutcome {
    enum class Status { Generated, NotPrinted, Failed, Unavailable, NoFile };
    const annexes::Command* command = nullptr;
    Status status = Status::Generated;
    QString reason; // why it is not generated, in the user's words
    int pages = 0;
    QStringList files;        // the names written in the folder
    std::exception_ptr error; // what a failed annex threw

    // "Gerado", "Sem dados", "Falhou", "Não disponível", "Não digitado".
    QString statusText() const;
};

struct PackageResult {
    std::vector<AnnexOutcome> annexes;
    bool cancelled = false; // nothing of the package was kept
    QString folder;
    QString mergedPdf; // file names inside the folder; empty for the batch
    QString summary;

    // Annexes that should be in the package and are not (or failed after printing).
    int failedCount() const;
    bool checkFailed = false;
    int statementsRanAhead = 0; // selects answered from the second attachment
};

// Generates every annex of a month, one after the other, each through the common generation
// flow. One annex that fails does not stop the others: the result says which failed and why.
class MonthPackage {
public:
    struct Progress {
        // Before each annex: its position (from 0), how many there are, its title.
        std::function<void(int index, int count, const QString& title)> annexStarted;
        std::function<void(int pages)> pages;
        std::function<bool()> cancelRequested; // the user stopped the package
        std::function<bool()> stopRequested;   // the program is ending (throws at safe points)
        std::function<void(const QString&)> log;
    };

    MonthPackage(data::Tdm& dm, data::TDmTCE& dmTce, const format::Formatter& formatter,
                 data::RunContext& run);

    // Runs the month of `selection` (which must have one). Throws data::AppError when the
    // folder cannot be used, data::Interrupted when the program was asked to stop (nothing
    // of a package is kept then) and data::TerminateProgram on a fatal connection failure.
    PackageResult run(const PackageRequest& request, const annexes::Selection& selection,
                      const Progress& progress);

    // The file names of the package inside its folder.
    static QString summaryName() { return QStringLiteral("RESUMO.CSV"); }
    static QString mergedName(int year, int month);

private:
    data::Tdm& m_dm;
    data::TDmTCE& m_dmTce;
    const format::Formatter& m_formatter;
    data::RunContext& m_run;
};

// The Portuguese text of what an annex threw.
QString describeError(std::exception_ptr error);

} // namespace qarvel::package
