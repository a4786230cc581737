/*
 * Declares Annex 15 as a register annex over the exercise, with one row per asset item. It passes
 * the reference date and the shared asset entity filter to the statement.
 */
#include "annexes/in13/TDmAnexo15.h"

namespace qarvel::annexes {

TDmAnexo15::TDmAnexo15(ModuleContext& context)
    : RegisterAnnex(context, declaration(), Period::Exercise) {}

AnnexDeclaration TDmAnexo15::declaration() {
    return declare("TDmAnexo15", "QARVEL_15.RTM", 15, "cdsAnexo15", "ppDBAnexo15",
                   "/* BAIXAS E CESSÕES DE BENS PERMANENTES */  ",
                   {integerField("EMPRESA_PAT"), integerField("ITEM"), textField("TOMBAMENTO", 18),
                    textField("DESCRICAO_BEM", 255), moneyField("VALOR_BEM")});
}

void TDmAnexo15::addStatementValues(StatementValues& values) const {
    // Unlike Annex 16, this annex also sends the reference date, written day first.
    values.insert(QStringLiteral("d"), SqlFragment::date(referenceDate(), "dd.MM.yyyy"));
    values.insert(QStringLiteral("E"), assetEntityFilter());
}

} // namespace qarvel::annexes
