/*
 * Declares budget execution by function as a grouping passed to the shared budget-execution
 * analysis. The grouping lists four text columns with their widths and names FUNCAO and FUNCAONOME
 * as the group's code and name.
 */
#include "annexes/in22/TFrmGerAnaliseExecOrcFuncao.h"

namespace qarvel::annexes {

namespace {

// The same grouping feeds both the declaration and the constructor, so the two cannot disagree.
const ExecutionGrouping kGrouping{
    "TFrmGerAnaliseExecOrcFuncao",
    "GER_ANALISE_EXECORC_FUNCAO.RTM",
    "QARVEL GERENCIAL - EXECUÇÃO ORÇAMENTÁRIA POR FUNÇÃO",
    {{"FUNCAO", 2}, {"FUNCAONOME", 60}, {"PROJATIV", 4}, {"PROJATIVNOME", 120}},
    "FUNCAO",
    "FUNCAONOME"};

} // namespace

TFrmGerAnaliseExecOrcFuncao::TFrmGerAnaliseExecOrcFuncao(ModuleContext& context)
    : BudgetExecutionAnalysis(context, declaration(), kGrouping) {}

AnnexDeclaration TFrmGerAnaliseExecOrcFuncao::declaration() {
    return executionDeclaration(kGrouping);
}

} // namespace qarvel::annexes
