#pragma once

#include "pcasp/BudgetLink.h"

#include <QString>

namespace qarvel::pcasp {

// Turns a budget-link kind into an SQL condition, by the rules of the exercise year, over an
// allotment row (the first alias, DESDIS) and optionally a commitment row (the second alias,
// DESPES). With both aliases the condition also selects the commitments carried over from
// earlier years (allotment account 3211...), tested on the commitment's own columns.
class BudgetLinkConditions {
public:
    BudgetLinkConditions(int exercicio, QString estado);

    // Kinds 0 to 15 give their condition; Ticked the conditions of the kinds ticked in
    // `list`, joined with OR; FillList fills `list` with the kinds and gives nothing. A
    // non-empty result is parenthesised.
    QString filter(const QString& first, const QString& second, BudgetLinkList* list,
                   BudgetLinkKind kind) const;

    // The condition of one of the kinds 0 to 15, not parenthesised as a whole.
    QString condition(BudgetLinkKind kind, const QString& first, const QString& second) const;

    // A test on the allotment alone that every row the fund's kinds (4 to 9) select passes,
    // under every year's rules: an education program, or an allotment of commitments carried
    // over. Cheap to read first, so that the kinds' conditions are read only where they can
    // hold.
    static QString fundAllotmentScope(const QString& first);

private:
    QString covid(const QString& first, const QString& second) const;

    int m_exercicio;
    QString m_estado;
};

} // namespace qarvel::pcasp
