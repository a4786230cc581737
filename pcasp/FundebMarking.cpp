#include "pcasp/FundebMarking.h"

#include "data/ConflictRetry.h"
#include "data/Tdm.h"
#include "pcasp/EntityEngine.h"

namespace qarvel::pcasp {

QString FundebMarking::updateStatement(Mark mark, const QString& condition) {
    const QString head =
        mark == Mark::Professionals
            ? QStringLiteral("UPDATE DESPES SET TIPO='FM' WHERE  COALESCE(TIPO,'')<>'FM'")
            : QStringLiteral("UPDATE DESPES SET TIPO='FO' WHERE COALESCE(TIPO,'')<>'FO'");
    return head +
           QStringLiteral(" AND PKEMP IN ( SELECT A.PKEMP FROM DESPES A INNER JOIN DESDIS B ON "
                          "A.FICHA=B.FICHA WHERE ") +
           condition + u')';
}

QStringList FundebMarking::statements(IPCASP& engine) {
    const struct {
        Mark mark;
        BudgetLinkKind kinds[3];
    } groups[] = {
        {Mark::Professionals,
         {BudgetLinkKind::FundebProfessionalsCreche, BudgetLinkKind::FundebProfessionalsPreSchool,
          BudgetLinkKind::FundebProfessionalsPrimary}},
        {Mark::Others,
         {BudgetLinkKind::FundebOthersCreche, BudgetLinkKind::FundebOthersPreSchool,
          BudgetLinkKind::FundebOthersPrimary}}};
    QStringList list;
    for (const auto& group : groups) {
        for (BudgetLinkKind kind : group.kinds)
            list << updateStatement(group.mark,
                                    engine.budgetLinkCondition(QStringLiteral("B"),
                                                               QStringLiteral("A"), nullptr, kind));
    }
    return list;
}

int FundebMarking::mark(data::Tdm& dm) {
    const std::shared_ptr<IPCASP> engine = entityEngine(dm);
    int changed = 0;
    for (const QString& sql : statements(*engine)) {
        // Another workstation starting at the same moment may be marking the same rows: once
        // it committed, the statement runs again and finds them marked.
        data::retryOnConflict({}, [&] { changed += dm.Conexao.execute(sql); });
    }
    return changed;
}

} // namespace qarvel::pcasp
