/*
 * Builds the per-kind UPDATE statements that the single marking statement is compared against.
 * Each one wraps the engine's link condition for kinds 4 to 9, with allotment alias B and
 * commitment alias A, in a sub-select joining DESPES to DESDIS by FICHA.
 */
#include "tests/pcasp/ReferenceMarking.h"

namespace qarvel::test {

QString referenceUpdate(bool professionals, const QString& condition) {
    // COALESCE lets a null TIPO count as different from the target, which a plain <> against null
    // would not.
    const QString head =
        professionals ? QStringLiteral("UPDATE DESPES SET TIPO='FM' WHERE  COALESCE(TIPO,'')<>'FM'")
                      : QStringLiteral("UPDATE DESPES SET TIPO='FO' WHERE COALESCE(TIPO,'')<>'FO'");
    return head +
           QStringLiteral(" AND PKEMP IN ( SELECT A.PKEMP FROM DESPES A INNER JOIN DESDIS B ON "
                          "A.FICHA=B.FICHA WHERE ") +
           condition + u')';
}

QStringList referenceStatements(pcasp::IPCASP& engine) {
    QStringList list;
    // kind 4 to 6 gives 'FM' and 7 to 9 gives 'FO'. Run in list order, a commitment matching both
    // ends as 'FO'.
    for (int kind = 4; kind <= 9; ++kind)
        list << referenceUpdate(kind <= 6,
                                engine.budgetLinkCondition(QStringLiteral("B"), QStringLiteral("A"),
                                                           nullptr, pcasp::BudgetLinkKind(kind)));
    return list;
}

} // namespace qarvel::test
