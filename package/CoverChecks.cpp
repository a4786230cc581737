/*
 * Converts check results into cover lines. It also wraps running the checks, so that a Firebird or
 * application error becomes one explanatory line instead of stopping the package.
 */
#include "package/CoverChecks.h"

#include "checks/CheckText.h"
#include "data/ErrorCause.h"
#include "data/error/Errors.h"
#include "data/firebird/FirebirdError.h"

namespace qarvel::package {

std::vector<CheckLine> coverChecks(const std::vector<checks::CheckResult>& results) {
    std::vector<CheckLine> lines;
    lines.reserve(results.size());
    for (const checks::CheckResult& result : results) {
        CheckLine line;
        line.name = result.name;
        // Only Failed counts as not passed, so a NotApplicable check passes while also being
        // marked as not compared.
        line.passed = result.status != checks::CheckStatus::Failed;
        line.compared = result.status != checks::CheckStatus::NotApplicable;
        line.first = result.first;
        line.second = result.second;
        line.difference = result.difference();
        line.status = checks::statusText(result);
        // Minimum checks are flagged so the cover prints their figures as percentages.
        line.percent = result.kind == checks::CheckKind::Minimum;
        lines.push_back(line);
    }
    return lines;
}

// Only FirebirdError and AppError are turned into a line; any other exception propagates to the
// caller.
std::vector<CheckLine> coverChecks(const std::function<std::vector<checks::CheckResult>()>& run) {
    QString reason;
    try {
        return coverChecks(run());
    } catch (const fb::FirebirdError& error) {
        reason = data::explainFirebirdError(error);
    } catch (const data::AppError& error) {
        reason = error.text();
    }
    CheckLine line;
    line.name = QStringLiteral("As verificações entre anexos não puderam ser feitas: ") + reason;
    line.status = QStringLiteral("NÃO FEITA");
    line.compared = false;
    return {line};
}

} // namespace qarvel::package
