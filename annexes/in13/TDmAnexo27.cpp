/*
 * Declares annex 27 as a monthly register annex, with statement cdsAnexo27 printed through
 * ppDBAnexo27. Its only statement value, E, limits the transfers by the entity they go to.
 */
#include "annexes/in13/TDmAnexo27.h"

namespace qarvel::annexes {

TDmAnexo27::TDmAnexo27(ModuleContext& context)
    : RegisterAnnex(context, declaration(), Period::Month) {}

AnnexDeclaration TDmAnexo27::declaration() {
    return declare("TDmAnexo27", "QARVEL_27.RTM", 27, "cdsAnexo27", "ppDBAnexo27",
                   "/* RELAÇÃO DE REPASSES RECEBIDOS DO PODER EXECUTIVO*/  ",
                   {textField("ORGAO", 80), textField("NDOC", 13), dateField("DATA"),
                    moneyField("VALOR"), textField("NATUREZA", 200)});
}

void TDmAnexo27::addStatementValues(StatementValues& values) const {
    const std::optional<qint64> entity = entityCode();
    // With no entity code, E is empty and transfers to any entity are kept. Code 12 gives "AND
    // T.ENTIDADEDESTINO = 12".
    values.insert(QStringLiteral("E"), entity ? SqlFragment::code("AND T.ENTIDADEDESTINO = ") +
                                                    SqlFragment::number(*entity)
                                              : SqlFragment());
}

} // namespace qarvel::annexes
