#pragma once

#include <QDate>
#include <QString>

namespace qarvel::annexes {

// What the generation flow hands to an annex module before it prints: the selection, the
// month, the expense ordinator and the month's observation. Each command fills the fields its
// hand-over letters name; the others keep these defaults.
struct HandOver {
    int Tag = 0;                   // T: reference month, 1 to 12 (0 without a month)
    QString ENTIDADE;              // E: entity code; empty for all entities
    QString ENTIDADE_NOME;         // N
    QString VINGRUPO;              // G: link group as typed
    QString VINCODIGO;             // C: link code as typed
    QString LGRUPO;                // L: the link group's name
    QString NOMEMES;               // K: the month's name
    QString MES;                   // M: two-digit month
    QDate DTFIM;                   // D: last day of the month
    QString VarOrdenaDespesaNome;  // O
    QString VarOrdenaDespesaCargo; // O
    // The month's observation as the observation window left it; printed by the layouts.
    QString observation;
};

} // namespace qarvel::annexes
