/*
 * Declares annex 23 as a year-end annex with the month's name in its header, printing statement
 * qrPermanente through ppDBPipeline1. The only statement value, TC23, is the procedure call. Its
 * name and first argument change with whether an entity is selected.
 */
#include "annexes/in13/TDmAnexo23.h"

namespace qarvel::annexes {

TDmAnexo23::TDmAnexo23(ModuleContext& context)
    : YearEndAnnex(context, declaration(), Header::MonthName) {}

AnnexDeclaration TDmAnexo23::declaration() {
    AnnexDeclaration d(QStringLiteral("TDmAnexo23"), QStringLiteral("QARVEL_23.RTM"));
    d.listing(QStringLiteral("Inst. Normativa 013/2004"),
              QStringLiteral("QARVEL - Anexo 23 (Anual)"));
    d.listingAfterPrint = true;
    d.statement(QStringLiteral("qrPermanente"))
        .withFields({textField("BALCO", 9), textField("OUT_CONTA", 104),
                     moneyField("OUT_SALDO_ANTERIOR"), moneyField("OUT_INSCRICAO_RESULTANTE"),
                     moneyField("OUT_INSCRICAO_INDEPENDENTE"), moneyField("OUT_BAIXA_RESULTANTE"),
                     moneyField("OUT_BAIXA_INDEPENDENTE"), moneyField("OUT_SALDO_ATUAL")});
    d.main(QStringLiteral("qrPermanente"), QStringLiteral("ppDBPipeline1"));
    d.header.nameLabel = QStringLiteral("NOME");
    return d;
}

void TDmAnexo23::addStatementValues(StatementValues& values) const {
    // The statement reads the procedure twice, in the form of the selection.
    SqlFragment call = hasEntity() ? SqlFragment::code("SPX_RO_IN13_TC23_ENT(") + entityNumber() +
                                         SqlFragment::code(", ")
                                   : SqlFragment::code("SPX_RO_IN13_TC23(");
    // With an entity the call reads SPX_RO_IN13_TC23_ENT(entity, group, code). Without one it
    // reads SPX_RO_IN13_TC23(group, code). Both end with the link group and link code.
    call += linkGroup() + SqlFragment::code(", ") + linkCode() + SqlFragment::code(")");
    values.insert(QStringLiteral("TC23"), call);
}

} // namespace qarvel::annexes
