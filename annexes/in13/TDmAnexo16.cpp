/*
 * Declares Annex 16 with the same columns as Annex 15 over the exercise. It passes only the asset
 * entity filter, so no reference date reaches the statement.
 */
#include "annexes/in13/TDmAnexo16.h"

namespace qarvel::annexes {

TDmAnexo16::TDmAnexo16(ModuleContext& context)
    : RegisterAnnex(context, declaration(), Period::Exercise) {}

AnnexDeclaration TDmAnexo16::declaration() {
    return declare("TDmAnexo16", "QARVEL_16.RTM", 16, "cdsAnexo16", "ppDBAnexo16",
                   "/* BAIXAS E CESSÕES DE BENS PERMANENTES */  ",
                   {integerField("EMPRESA_PAT"), integerField("ITEM"), textField("TOMBAMENTO", 18),
                    textField("DESCRICAO_BEM", 255), moneyField("VALOR_BEM")});
}

void TDmAnexo16::addStatementValues(StatementValues& values) const {
    values.insert(QStringLiteral("E"), assetEntityFilter());
}

} // namespace qarvel::annexes
