#pragma once

#include "annexes/in22/ManagerialReport.h"

#include <vector>

namespace qarvel::annexes {

// What tells the three budget-execution comparisons apart: the procedure's key and name
// columns, the field each group breaks on and shows, and the group's name.
struct ExecutionGrouping {
    const char* module;
    const char* templateFile;
    const char* listingModel;
    std::vector<std::pair<const char*, int>> textColumns; // key and name columns, with sizes
    const char* groupCode;                                // the group's key as printed
    const char* groupName;
};

// "Quadro Comparativo para Análise da Execução Orçamentária": by group (body, function or
// programme) of the ordinary budget, appropriation fixed, changed and updated, committed,
// liquidated and paid up to the reference month, with the three execution percentages; the
// percentages of every group and of the whole drawn as bars after the grand total.
class BudgetExecutionAnalysis : public ManagerialReport {
public:
    QString windowCaption() const override;

protected:
    BudgetExecutionAnalysis(ModuleContext& context, AnnexDeclaration declaration,
                            const ExecutionGrouping& grouping);
    static AnnexDeclaration executionDeclaration(const ExecutionGrouping& grouping);

    bool beforePrint() override;

private:
    const ExecutionGrouping& m_grouping;
};

} // namespace qarvel::annexes
