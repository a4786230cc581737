#pragma once

#include "annexes/common/AnnexModule.h"

namespace qarvel::annexes {

// Annex 04 of IN 013/2004, "COMPARATIVO DA RECEITA ORÇADA COM A ARRECADADA": the forecast and
// the collection of every level of the revenue classification, deductions apart, with the
// difference above or below the forecast; the totals count the top-level categories and the
// top-level deduction only.
class TDmAnexo04 : public AnnexModule {
public:
    explicit TDmAnexo04(ModuleContext& context);
    static AnnexDeclaration declaration();

    // The lines the totals count: a top-level revenue category ("1000.00.0.0.00") or the
    // top-level deduction ("91000.00.0.0.00"). Characters 2 to 14 decide a category, so the
    // code must be whole: cut to thirteen characters, no category would ever count.
    static bool countsInTotals(const QString& codre);

protected:
    void addStatementValues(StatementValues& values) const override;
    QString headerName() const override;

private:
    void qrContasCalcFields(dataset::Dataset& row);
    void bindRunningTotals();
};

} // namespace qarvel::annexes
