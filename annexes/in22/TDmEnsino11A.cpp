/*
 * Declares Annex XI A with four datasets, each behind its own pipeline. Before printing, it sets
 * TOTANO to the sum of ANO over QREMPENHOS and Query1. QCONTA is declared without fields.
 * QryComparativo adds PERCENTUAL, ANO as a percentage of PREVISAO, to each row.
 */
#include "annexes/in22/TDmEnsino11A.h"

#include "annexes/in22/Percentage.h"
#include "dataset/Dataset.h"

namespace qarvel::annexes {

TDmEnsino11A::TDmEnsino11A(ModuleContext& context) : In22AnnexModule(context, declaration()) {}

AnnexDeclaration TDmEnsino11A::declaration() {
    AnnexDeclaration d(QStringLiteral("TDmEnsino11A"), QStringLiteral("QARVEL_E11A.RTM"));
    d.listing(QStringLiteral("Inst. Normativa 022/2007 - Educação"),
              QStringLiteral("QARVEL ENSINO - ANEXO XI A"));
    d.listingAfterPrint = true;
    d.statement(QStringLiteral("QREMPENHOS"))
        .withFields({textField("CODRE", 13), textField("NOMRE", 60), moneyField("ANO")})
        .endListing();
    d.statement(QStringLiteral("Query1"))
        .withFields({textField("CODRE", 13), textField("NOMRE", 50), moneyField("ANO")});
    d.statement(QStringLiteral("QCONTA"));
    d.statement(QStringLiteral("QryComparativo"))
        .withFields({textField("SEQ", 1), textField("CODRE", 13), textField("NOMRE", 50),
                     moneyField("PREVISAO"), moneyField("ANO")})
        .calculate({moneyField("PERCENTUAL")}, &TDmEnsino11A::QryComparativoCalcFields);
    d.main(QStringLiteral("QREMPENHOS"), QStringLiteral("ppDBPipeline1"));
    d.pipeline(QStringLiteral("ppDBPipeline2"), QStringLiteral("Query1"));
    d.pipeline(QStringLiteral("ppDBPipeline3"), QStringLiteral("QCONTA"));
    d.pipeline(QStringLiteral("ppDBPipeline4"), QStringLiteral("QryComparativo"));
    return d;
}

bool TDmEnsino11A::beforePrint() {
    const QString ano = QStringLiteral("ANO");
    // The total covers only the first two datasets, not QryComparativo. columnTotal leaves both
    // cursors past their last row.
    setLabel(QStringLiteral("TOTANO"),
             formatter().formatMoney(QStringLiteral("#,0.00"),
                                     columnTotal(dataset(QStringLiteral("QREMPENHOS")), ano) +
                                         columnTotal(dataset(QStringLiteral("Query1")), ano)));
    return true;
}

void TDmEnsino11A::QryComparativoCalcFields(dataset::Dataset& row) {
    // PREVISAO 2000 and ANO 500 give 25. A zero PREVISAO gives 0 through percentageOrZero instead
    // of a division by zero.
    row.fieldByName(QStringLiteral("PERCENTUAL"))
        .setAsMoney(percentageOrZero(row.fieldByName(QStringLiteral("ANO")).asMoney(),
                                     row.fieldByName(QStringLiteral("PREVISAO")).asMoney()));
}

} // namespace qarvel::annexes
