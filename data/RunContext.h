#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace qarvel::data {

// Values filled at start-up and by the selection controls, read by the generation flow and
// handed to the annex modules.
struct RunContext {
    int ANO = 0;         // exercise year
    QString mexer;       // exercise year as text, at most 4 characters
    QStringList NomeMes; // "Janeiro" .. "Dezembro"
    QString VarEntidade; // selected entity code; empty means all entities
    QString VarEntidadeNome;
    QDate VarDataFim; // last day of the reference month
    QString VarOrdenaDespesaNome;
    QString VarOrdenaDespesaCargo;
    QString VarOrdenaDespesaCPF;
    int VarTC02Ordem = 0;

    static QStringList monthNames();
};

} // namespace qarvel::data
