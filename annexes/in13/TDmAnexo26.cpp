/*
 * Declares annex 26 as a monthly register annex, with statement cdsAnexo26 printed through
 * ppDBAnexo26. Its only statement value, E, limits the transfers by the entity they come from.
 */
#include "annexes/in13/TDmAnexo26.h"

namespace qarvel::annexes {

TDmAnexo26::TDmAnexo26(ModuleContext& context)
    : RegisterAnnex(context, declaration(), Period::Month) {}

AnnexDeclaration TDmAnexo26::declaration() {
    return declare("TDmAnexo26", "QARVEL_26.RTM", 26, "cdsAnexo26", "ppDBAnexo26",
                   "/* RELAÇÃO DE REPASSES PARA EMP. PÚBLICAS */  ",
                   {textField("ORGAO", 80), textField("NDOC", 13), dateField("DATA"),
                    moneyField("VALOR"), textField("NATUREZA", 200)});
}

void TDmAnexo26::addStatementValues(StatementValues& values) const {
    const std::optional<qint64> entity = entityCode();
    // With no entity code, E is empty and transfers from any entity are kept. Code 12 gives "AND
    // T.ENTIDADEORIGEM = 12".
    values.insert(QStringLiteral("E"), entity ? SqlFragment::code("AND T.ENTIDADEORIGEM = ") +
                                                    SqlFragment::number(*entity)
                                              : SqlFragment());
}

} // namespace qarvel::annexes
