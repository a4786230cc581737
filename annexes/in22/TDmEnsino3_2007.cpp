/*
 * Declares the Annex 03 layout on the shared expense-execution base with three extra text columns.
 * It hooks the summary band so the month's paid total is summed in code.
 */
#include "annexes/in22/TDmEnsino3_2007.h"

#include "dataset/Dataset.h"

namespace qarvel::annexes {

TDmEnsino3_2007::TDmEnsino3_2007(ModuleContext& context)
    : ExpenseExecutionLayout(context, declaration()) {}

AnnexDeclaration TDmEnsino3_2007::declaration() {
    AnnexDeclaration d = executionDeclaration(
        "TDmEnsino3_2007", "QARVEL_E3.RTM", "Inst. Normativa 022/2007 - Educação",
        "QARVEL ENSINO - ANEXO III",
        {textField("PROJATIV", 4), textField("PROJATIVNOME", 120), textField("CATEC", 12)});
    d.onBeforePrint(QStringLiteral("ppSummaryBand1"), &TDmEnsino3_2007::ppSummaryBand1BeforePrint);
    return d;
}

// The month's payments once: the summary rows carry them, the payment rows only detail them.
void TDmEnsino3_2007::ppSummaryBand1BeforePrint(report::BandContext& band) {
    dataset::Dataset& rows = dataset(QStringLiteral("QREMPENHOS"));
    format::Money paid;
    // Only rows with a null CONTA are added. Example: a row with PAGOMES 100 and a null CONTA,
    // detailed by two account rows of 60 and 40, gives 100 rather than 200.
    for (rows.first(); !rows.eof(); rows.next())
        if (rows.fieldByName(QStringLiteral("CONTA")).isNull())
            paid += rows.fieldByName(QStringLiteral("PAGOMES")).asMoney();
    band.setItemText(QStringLiteral("lbltotalpagomes"),
                     formatter().formatMoney(QStringLiteral("#,##0.00"), paid));
}

} // namespace qarvel::annexes
