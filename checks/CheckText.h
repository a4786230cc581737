#pragma once

#include "annexes/common/GenerationFlow.h"
#include "checks/CheckResult.h"
#include "data/RunContext.h"
#include "data/format/Formatter.h"

#include <vector>

namespace qarvel::checks {

// "Verificações entre os anexos de Março/2023 - todas as entidades" and the link chosen.
QString checksTitle(const data::RunContext& run, const annexes::Selection& selection);

// "Confere", "DIVERGE", "Atingido", "NÃO ATINGIDO" or "Não se aplica".
QString statusText(const CheckResult& result);
// A figure as printed: money "#,0.00;-#,0.00", a rate with " %".
QString figureText(const CheckResult& result, format::Money value,
                   const format::Formatter& formatter);

// The month's checks as plain text, one block per check: its name and result, both figures,
// the difference, what it compares and, with `statements`, the statements to drill into it;
// then a closing line with the counts.
QString checksText(const std::vector<CheckResult>& results, const QString& title,
                   const format::Formatter& formatter, bool statements);

} // namespace qarvel::checks
