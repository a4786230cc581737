/*
 * Maps a budget-link kind number to its display name through a fixed table indexed by the kind,
 * one name per named kind.
 */
#include "pcasp/BudgetLink.h"

namespace qarvel::pcasp {

QString budgetLinkName(int kind) {
    static const char* const names[kNamedBudgetLinkKinds] = {
        "Ensino Infantil - Creche (R.Próprios-25%)",
        "Ensino Infantil - Pré-Escola (R.Próprios-25%)",
        "Ensino Fundamental (R.Próprios-25%)",
        "Ensino Vinculado (100%)",
        "Fundeb Prof. Educação Básica - Infantil - Creche",
        "Fundeb Prof. Educação Básica - Infantil - Pré-Escola",
        "Fundeb Prof .Educação Básica - Fundamental",
        "Fundeb Outros - Infantil - Creche",
        "Fundeb Outros - Infantil - Pré-Escola",
        "Fundeb Outros - Fundamental",
        "COVID-19",
        "Saúde (R.Próprios-15%)",
        "Saúde Vínculado(100%)",
        "Recurso não Vinculado",
        "Transf.União Emenda Parlam. individual",
        "Transf.União Emenda Parlam. bancada"};
    // Negative numbers and 16 or more, Ticked and FillList among them, give an empty name;
    // tickedKinds relies on that emptiness to drop them.
    if (kind < 0 || kind >= kNamedBudgetLinkKinds)
        return QString();
    return QString::fromUtf8(names[kind]);
}

} // namespace qarvel::pcasp
