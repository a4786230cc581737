/*
 * Declares the health Annex 13 layout on the shared expense-execution base with two text columns.
 * A second statement's PAGOMES gives the month's paid total, which is printed in the summary band.
 */
#include "annexes/in22/TDmSaude13_2005.h"

#include "dataset/Dataset.h"

namespace qarvel::annexes {

TDmSaude13_2005::TDmSaude13_2005(ModuleContext& context)
    : ExpenseExecutionLayout(context, declaration()) {}

AnnexDeclaration TDmSaude13_2005::declaration() {
    AnnexDeclaration d = executionDeclaration(
        "TDmSaude13_2005", "QARVEL_S13.RTM", "Inst. Normativa 022/2007 - Saúde",
        "QARVEL SAÚDE - ANEXO XIII", {textField("CFPRO", 21), textField("CATEC", 12)});
    d.statement(QStringLiteral("QRTOTALPAGOMES")).withFields({moneyField("PAGOMES")});
    d.onBeforePrint(QStringLiteral("ppSummaryBand1"), &TDmSaude13_2005::ppSummaryBand1BeforePrint);
    return d;
}

// Reads only the first row of QRTOTALPAGOMES. When the statement returns no row, the label prints
// a default-constructed Money instead of reading past the end.
void TDmSaude13_2005::ppSummaryBand1BeforePrint(report::BandContext& band) {
    dataset::Dataset& total = dataset(QStringLiteral("QRTOTALPAGOMES"));
    total.first();
    const format::Money paid =
        total.eof() ? format::Money() : total.fieldByName(QStringLiteral("PAGOMES")).asMoney();
    band.setItemText(QStringLiteral("LtotalPago"),
                     formatter().formatMoney(QStringLiteral("#,##0.00"), paid));
}

} // namespace qarvel::annexes
