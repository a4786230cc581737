/*
 * Runs the check table against one shared AnnexData for the selection, turns each definition into
 * a CheckResult, and then answers whether any of them failed. Each check copies its labels and
 * asks whether it applies. Only when it does are both figures computed. Each result then collects
 * the statements its own figures ran.
 */
#include "checks/MonthChecks.h"

#include "checks/CheckTable.h"

#include <algorithm>

namespace qarvel::checks {

std::vector<CheckResult> runMonthChecks(annexes::ModuleContext& context,
                                        const data::RunContext& run,
                                        const annexes::Selection& selection) {
    AnnexData data(context, run, selection);
    std::vector<CheckResult> results;
    for (const CheckDefinition& check : checkTable()) {
        CheckResult result;
        result.id = check.id;
        result.name = check.name;
        result.description = check.description;
        result.kind = check.kind;
        result.firstLabel = check.first.label;
        result.secondLabel = check.second.label;
        // Drains the statements left by the previous check, so each result lists only those run
        // for its own figures.
        data.takeStatements();
        result.note = check.notApplicable ? check.notApplicable(data) : QString();
        if (!result.note.isEmpty()) {
            result.status = CheckStatus::NotApplicable;
        } else {
            result.first = check.first.value(data);
            result.second = check.second.value(data);
            // A Minimum check passes when the first figure reaches the second (25 against 25
            // passes); every other kind needs the two figures equal.
            const bool passed = check.kind == CheckKind::Minimum ? result.first >= result.second
                                                                 : result.first == result.second;
            result.status = passed ? CheckStatus::Passed : CheckStatus::Failed;
            if (check.detail)
                result.note = check.detail(data);
        }
        result.statements = data.takeStatements();
        results.push_back(std::move(result));
    }
    return results;
}

bool anyFailed(const std::vector<CheckResult>& results) {
    return std::any_of(results.begin(), results.end(), [](const CheckResult& result) {
        return result.status == CheckStatus::Failed;
    });
}

} // namespace qarvel::checks
