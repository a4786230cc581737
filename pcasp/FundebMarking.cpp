#include "pcasp/FundebMarking.h"

#include "data/ConflictRetry.h"
#include "data/ConnectionParams.h"
#include "data/Tdm.h"
#include "pcasp/BudgetLinkConditions.h"
#include "pcasp/EntityEngine.h"

#include <QStringList>

#include <initializer_list>

namespace qarvel::pcasp {

namespace {

QString conditions(IPCASP& engine, std::initializer_list<BudgetLinkKind> kinds) {
    QStringList list;
    for (BudgetLinkKind kind : kinds)
        list << engine.budgetLinkCondition(QStringLiteral("B"), QStringLiteral("A"), nullptr, kind);
    return list.join(QStringLiteral(" OR "));
}

} // namespace

QString FundebMarking::statement(IPCASP& engine) {
    const QString professionals = conditions(engine, {BudgetLinkKind::FundebProfessionalsCreche,
                                                      BudgetLinkKind::FundebProfessionalsPreSchool,
                                                      BudgetLinkKind::FundebProfessionalsPrimary});
    const QString others = conditions(engine, {BudgetLinkKind::FundebOthersCreche,
                                               BudgetLinkKind::FundebOthersPreSchool,
                                               BudgetLinkKind::FundebOthersPrimary});
    // A condition that is unknown (a null column) selects nothing, as in a WHERE clause: CASE
    // takes its ELSE branch then.
    const QString mark =
        QStringLiteral("CASE WHEN (") + others + QStringLiteral(") THEN 'FO' ELSE 'FM' END");
    // The allotments first (the outer join fixes that order): only the commitments of the
    // allotments in the fund's scope are read, through the commitments' index on FICHA, and
    // only those whose mark changes are written.
    return QStringLiteral("MERGE INTO DESPES T USING (SELECT A.PKEMP, ") + mark +
           QStringLiteral(" AS MARCA FROM DESDIS B LEFT JOIN DESPES A ON A.FICHA = B.FICHA "
                          "WHERE ") +
           BudgetLinkConditions::fundAllotmentScope(QStringLiteral("B")) +
           QStringLiteral(" AND A.PKEMP IS NOT NULL AND ((") + professionals +
           QStringLiteral(") OR (") + others + QStringLiteral(")) AND COALESCE(A.TIPO, '') <> ") +
           mark +
           QStringLiteral(") S ON T.PKEMP = S.PKEMP WHEN MATCHED THEN UPDATE SET TIPO = S.MARCA");
}

int FundebMarking::run(fb::Attachment& attachment, const QString& statement) {
    int changed = 0;
    data::retryOnConflict({}, [&] {
        fb::Transaction transaction(attachment, data::readCommittedWait());
        changed = data::executeIn(transaction, statement);
        transaction.commit();
    });
    return changed;
}

int FundebMarking::mark(data::Tdm& dm) {
    const std::shared_ptr<IPCASP> engine = entityEngine(dm);
    const QString sql = statement(*engine);
    // Another workstation starting at the same moment may be marking the same rows: once it
    // committed, the statement runs again and finds them marked.
    int changed = 0;
    data::retryOnConflict({}, [&] {
        changed = dm.Conexao.inTransaction(
            [&sql](fb::Transaction& transaction) { return data::executeIn(transaction, sql); });
    });
    return changed;
}

} // namespace qarvel::pcasp
