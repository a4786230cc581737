/*
 * Declares annex 22 as a year-end annex whose header shows the month's name. Its one statement,
 * qrRealizavel, gives the typed columns and is the main dataset printed through ppDBPipeline1,
 * with the listing entry recorded after printing. The statement's values come only from the shared
 * procedure selection.
 */
#include "annexes/in13/TDmAnexo22.h"

namespace qarvel::annexes {

TDmAnexo22::TDmAnexo22(ModuleContext& context)
    : YearEndAnnex(context, declaration(), Header::MonthName) {}

AnnexDeclaration TDmAnexo22::declaration() {
    AnnexDeclaration d(QStringLiteral("TDmAnexo22"), QStringLiteral("QARVEL_22.RTM"));
    d.listing(QStringLiteral("Inst. Normativa 013/2004"),
              QStringLiteral("QARVEL - Anexo 22 (Anual)"));
    d.listingAfterPrint = true;
    d.statement(QStringLiteral("qrRealizavel"))
        .withFields({textField("OUT_TITCO", 90), dateField("OUT_DATA_INSCRICAO"),
                     dateField("OUT_DATA_BAIXA"), moneyField("OUT_SALDO_ANTERIOR"),
                     moneyField("OUT_INSCRICAO"), moneyField("OUT_BAIXA"),
                     moneyField("OUT_SALDO_ATUAL"), textField("OUT_MOTIVO", 180)});
    d.main(QStringLiteral("qrRealizavel"), QStringLiteral("ppDBPipeline1"));
    d.header.nameLabel = QStringLiteral("NOME");
    return d;
}

void TDmAnexo22::addStatementValues(StatementValues& values) const {
    // The statement's selection is built by addProcedureSelection, with ", " between the arguments
    // it adds.
    addProcedureSelection(values, SqlFragment::code(", "));
}

} // namespace qarvel::annexes
