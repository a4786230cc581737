/*
 * Declares Annex 07 with two revenue statements of the same columns, month and year-to-date, plus
 * an account statement, each on its own pipeline. Each row gets a calculated PERCE that relates
 * its month amount to its year amount. Before printing, the module sums both revenue statements to
 * fill the subtotal rate, the totals and the overall rate. The period's first and last day are
 * handed to the statements as formatted date values.
 */
#include "annexes/in22/TDmEnsino7_2005.h"

#include "annexes/in22/Percentage.h"
#include "dataset/Dataset.h"

namespace qarvel::annexes {

TDmEnsino7_2005::TDmEnsino7_2005(ModuleContext& context)
    : In22AnnexModule(context, declaration()) {}

AnnexDeclaration TDmEnsino7_2005::declaration() {
    AnnexDeclaration d(QStringLiteral("TDmEnsino7_2005"), QStringLiteral("QARVEL_E7.RTM"));
    d.listing(QStringLiteral("Inst. Normativa 022/2007 - Educação"),
              QStringLiteral("QARVEL ENSINO - ANEXO VII"));
    d.listingAfterPrint = true;
    d.statement(QStringLiteral("QREMPENHOS"))
        .withFields(
            {textField("CODRE", 13), textField("NOMRE", 60), moneyField("MES"), moneyField("ANO")})
        .calculate({moneyField("PERCE")}, &TDmEnsino7_2005::QREMPENHOSCalcFields)
        .endListing();
    // Query1 shares the column set and the PERCE calculation with QREMPENHOS, but its NOMRE is 50
    // characters wide instead of 60.
    d.statement(QStringLiteral("Query1"))
        .withFields(
            {textField("CODRE", 13), textField("NOMRE", 50), moneyField("MES"), moneyField("ANO")})
        .calculate({moneyField("PERCE")}, &TDmEnsino7_2005::QREMPENHOSCalcFields);
    d.statement(QStringLiteral("QCONTA"));
    d.main(QStringLiteral("QREMPENHOS"), QStringLiteral("ppDBPipeline1"));
    d.pipeline(QStringLiteral("ppDBPipeline2"), QStringLiteral("Query1"));
    d.pipeline(QStringLiteral("ppDBPipeline3"), QStringLiteral("QCONTA"));
    // The financial income is one constant row whose sums are null without receipts.
    d.zeroWhenEmpty << QStringLiteral("ppDBText11") << QStringLiteral("ppDBText12");
    return d;
}

void TDmEnsino7_2005::addStatementValues(StatementValues& values) const {
    // The values f and l are the period's first and last day, written as year.month.day for the
    // statements' text.
    values.insert(QStringLiteral("f"), SqlFragment::date(firstDay(), "yyyy.MM.dd"));
    values.insert(QStringLiteral("l"), SqlFragment::date(lastDay(), "yyyy.MM.dd"));
}

bool TDmEnsino7_2005::beforePrint() {
    const QString mes = QStringLiteral("MES");
    const QString ano = QStringLiteral("ANO");
    // ppLabel14 relates the QREMPENHOS sums alone, while TOTPERCE covers both statements. Example:
    // QREMPENHOS at 200 for the month and 1000 for the year, with Query1 at 50 and 250, relates
    // 200 to 1000 on the label and 250 to 1250 on TOTPERCE.
    const format::Money subMes = columnTotal(dataset(QStringLiteral("QREMPENHOS")), mes);
    const format::Money subAno = columnTotal(dataset(QStringLiteral("QREMPENHOS")), ano);
    const format::Money totMes = subMes + columnTotal(dataset(QStringLiteral("Query1")), mes);
    const format::Money totAno = subAno + columnTotal(dataset(QStringLiteral("Query1")), ano);
    const QString total = QStringLiteral("#,0.00");
    setLabel(QStringLiteral("ppLabel14"), ratioText(subMes, subAno));
    setLabel(QStringLiteral("TOTMES"), formatter().formatMoney(total, totMes));
    setLabel(QStringLiteral("TOTANO"), formatter().formatMoney(total, totAno));
    setLabel(QStringLiteral("TOTPERCE"), ratioText(totMes, totAno));
    return true;
}

void TDmEnsino7_2005::QREMPENHOSCalcFields(dataset::Dataset& row) {
    // PERCE is computed by percentageOrZero, the same helper the managerial report uses for its
    // period rates, so a row and the totals are rated alike.
    row.fieldByName(QStringLiteral("PERCE"))
        .setAsMoney(percentageOrZero(row.fieldByName(QStringLiteral("MES")).asMoney(),
                                     row.fieldByName(QStringLiteral("ANO")).asMoney()));
}

} // namespace qarvel::annexes
