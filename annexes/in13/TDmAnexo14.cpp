#include "annexes/in13/TDmAnexo14.h"

namespace qarvel::annexes {

TDmAnexo14::TDmAnexo14(ModuleContext& context)
    : RegisterAnnex(context, declaration(), Period::Month) {}

AnnexDeclaration TDmAnexo14::declaration() {
    return declare("TDmAnexo14", "QARVEL_14.RTM", 14, "cdsAnexo14", "ppDBAnexo14",
                   "/* BAIXAS E CESSÕES DE BENS PERMANENTES */  ",
                   {integerField("EMPRESA_PAT"), textField("TOMBAMENTO", 18),
                    textField("DESCRICAO_BEM", 255), moneyField("VALOR_INSCRICAO"),
                    moneyField("VALOR_BAIXA"), moneyField("VALOR_CESSAO"), moneyField("VALOR_BEM"),
                    textField("NOTA_FISCAL", 10)});
}

// The statement counts the movements up to and including this day: an asset incorporated or
// written off on the month's last day belongs to that month's statement, not to the next.
void TDmAnexo14::addStatementValues(StatementValues& values) const {
    values.insert(QStringLiteral("d"), SqlFragment::date(referenceDate(), "dd.MM.yyyy"));
}

} // namespace qarvel::annexes
