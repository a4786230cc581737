/*
 * Binds the by-programme budget-execution comparison to its grouping, with PROGRAMA and
 * PROGRAMANOME as the page key and name. It needs no calculated field, so the declaration is
 * executionDeclaration's result unchanged.
 */
#include "annexes/in22/TFrmGerAnaliseExecOrcPrograma.h"

namespace qarvel::annexes {

namespace {

const ExecutionGrouping kGrouping{
    "TFrmGerAnaliseExecOrcPrograma",
    "GER_ANALISE_EXECORC_PROGRAMA.RTM",
    "QARVEL GERENCIAL - EXECUÇÃO ORÇAMENTÁRIA POR PROGRAMA",
    {{"PROGRAMA", 4}, {"PROGRAMANOME", 60}, {"PROJATIV", 4}, {"PROJATIVNOME", 120}},
    "PROGRAMA",
    "PROGRAMANOME"};

} // namespace

TFrmGerAnaliseExecOrcPrograma::TFrmGerAnaliseExecOrcPrograma(ModuleContext& context)
    : BudgetExecutionAnalysis(context, declaration(), kGrouping) {}

AnnexDeclaration TFrmGerAnaliseExecOrcPrograma::declaration() {
    return executionDeclaration(kGrouping);
}

} // namespace qarvel::annexes
