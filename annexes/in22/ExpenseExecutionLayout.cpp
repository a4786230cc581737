/*
 * Builds the declaration of the expense-execution annexes and supplies their hooks. The
 * statement's columns are the caller's keys followed by fixed money, account and payment-date
 * columns, and its listing is produced after printing. The period is passed to the statement as
 * start and end dates, and the detail band's "grifa" item is shown or hidden per row.
 */
#include "annexes/in22/ExpenseExecutionLayout.h"

namespace qarvel::annexes {

ExpenseExecutionLayout::ExpenseExecutionLayout(ModuleContext& context, AnnexDeclaration declaration)
    : In22AnnexModule(context, std::move(declaration)) {}

AnnexDeclaration ExpenseExecutionLayout::executionDeclaration(
    const char* module, const char* templateFile, const char* listingInstruction,
    const char* listingModel, std::initializer_list<dataset::FieldDef> keys) {
    AnnexDeclaration d(QString::fromLatin1(module), QString::fromLatin1(templateFile));
    d.listing(QString::fromUtf8(listingInstruction), QString::fromUtf8(listingModel));
    d.listingAfterPrint = true;
    // The caller's key fields come first, then the fixed columns.
    d.statement(QStringLiteral("QREMPENHOS"))
        .withFields(keys)
        .withFields({moneyField("EMPMES"), moneyField("EMPANO"), moneyField("LIQMES"),
                     moneyField("LIQANO"), moneyField("PAGOMES"), moneyField("PAGOANO"),
                     textField("CONTA", 16), dateField("DTPAG")});
    d.main(QStringLiteral("QREMPENHOS"), QStringLiteral("ppDBPipeline1"));
    d.onBeforePrint(QStringLiteral("ppDetailBand1"),
                    &ExpenseExecutionLayout::ppDetailBand1BeforePrint);
    return d;
}

void ExpenseExecutionLayout::addStatementValues(StatementValues& values) const {
    // Period bounds as dates written dd.MM.yyyy for the statement's ${INICIO} and ${FIM}.
    values.insert(QStringLiteral("INICIO"), SqlFragment::date(firstDay(), "dd.MM.yyyy"));
    values.insert(QStringLiteral("FIM"), SqlFragment::date(lastDay(), "dd.MM.yyyy"));
}

void ExpenseExecutionLayout::ppDetailBand1BeforePrint(report::BandContext& band) {
    // "grifa" is visible only on rows whose CONTA is null.
    band.setItemVisible(QStringLiteral("grifa"), band.value(QStringLiteral("CONTA")).isNull());
}

} // namespace qarvel::annexes
