/*
 * Picks from the command table the annexes of one month and marks each as to run, unavailable, or
 * lacking its typed register. belongs() filters by kind, section, scope and month; registerFile()
 * names the typed file that some annexes need. Annexes without a register file are dropped
 * silently in the batch and kept with a reason in the package. The plan points into the table,
 * which must outlive it.
 */
#include "package/PackagePlan.h"

#include "annexes/in13/CouncillorsRegister.h"
#include "annexes/in13/TypedData.h"
#include "data/Configuration.h"

#include <QDir>
#include <QFileInfo>

namespace qarvel::package {

namespace {

// The register file a command prints from; empty for the annexes read from the database.
QString registerFile(const annexes::Command& command, const data::Configuration& configuration) {
    // Only the two typed annexes and the councillors register have a file; every other kind
    // returns an empty path, which the plan treats as needing none.
    switch (command.kind) {
    case annexes::CommandKind::DataEntry06:
        return annexes::TypedData::filePath(configuration, annexes::TypedAnnex::TC06);
    case annexes::CommandKind::DataEntry24:
        return annexes::TypedData::filePath(configuration, annexes::TypedAnnex::TC24);
    case annexes::CommandKind::Councillors:
        return annexes::CouncillorsRegister::filePath(configuration);
    default:
        return QString();
    }
}

// Example: an Anuais annex belongs to the package in month 12 but not in month 11, and never to
// the batch; the councillors register belongs only to the package.
bool belongs(const annexes::Command& command, int month, Scope scope) {
    switch (command.kind) {
    case annexes::CommandKind::Annex:
    case annexes::CommandKind::DataEntry06:
    case annexes::CommandKind::DataEntry24:
    case annexes::CommandKind::Councillors:
        break;
    default:
        return false;
    }
    // Any kind other than the four above has already returned false.
    if (scope == Scope::Batch)
        return command.section == annexes::Section::Mensais &&
               command.kind != annexes::CommandKind::Councillors;
    return command.section == annexes::Section::Mensais ||
           (command.section == annexes::Section::Anuais && month == 12);
}

} // namespace

std::vector<PlannedAnnex> planMonth(const std::vector<annexes::Command>& table, int month,
                                    Scope scope, const data::Configuration& configuration) {
    std::vector<PlannedAnnex> plan;
    for (const annexes::Command& command : table) {
        if (!belongs(command, month, scope))
            continue;
        // Each annex starts as Generate with no reason; the checks below may change that.
        PlannedAnnex annex{&command, PlannedAnnex::Kind::Generate, QString()};
        const QString file = registerFile(command, configuration);
        // Availability is tested first, so an unavailable annex is reported as such even when its
        // file is also missing, and the batch keeps it.
        if (!command.available()) {
            annex.kind = PlannedAnnex::Kind::Unavailable;
            annex.reason = QStringLiteral("ainda não disponível nesta versão do QARVEL");
        } else if (!file.isEmpty() && !QFileInfo::exists(file)) {
            // The batch has always left out a register nobody typed, without a word.
            if (scope == Scope::Batch)
                continue;
            // In the package the annex stays in the plan with a reason, so the summary can say why
            // it is absent.
            annex.kind = PlannedAnnex::Kind::NoFile;
            annex.reason = QStringLiteral("o arquivo %1 ainda não foi digitado no QARVEL")
                               .arg(QDir::toNativeSeparators(file));
        }
        // Stores the address of the table's element, so the plan is valid only while the table
        // lives unchanged.
        plan.push_back(annex);
    }
    return plan;
}

QString annexFileBase(const annexes::Command& command, int month) {
    // The month is padded to two digits: month 3 gives "_03", month 12 gives "_12"; the
    // publication code is used as it stands.
    return QStringLiteral("ANEXO_%1_%2")
        .arg(command.publicationCode)
        .arg(month, 2, 10, QLatin1Char('0'));
}

} // namespace qarvel::package
