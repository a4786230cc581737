/*
 * Declares Annex 08 as a monthly list read from one statement, qrEmpenhos, whose nine columns feed
 * the report pipeline. It fills the statement's placeholders with the procedure call prefix, the
 * quoted link group and code, and the period's last day. Which procedure is called depends on
 * whether an entity is set.
 */
#include "annexes/in13/TDmAnexo08.h"

namespace qarvel::annexes {

TDmAnexo08::TDmAnexo08(ModuleContext& context) : MonthlyListModule(context, declaration()) {}

AnnexDeclaration TDmAnexo08::declaration() {
    AnnexDeclaration d(QStringLiteral("TDmAnexo08"), QStringLiteral("QARVEL_08.RTM"));
    d.listing(QStringLiteral("Inst. Normativa 013/2004"), QStringLiteral("QARVEL Anexo 08"));
    d.listingAfterPrint = true;
    // The procedure returns its amounts as double precision; the annex holds them in fixed
    // point, so the total is the sum of the printed cents.
    d.statement(QStringLiteral("qrEmpenhos"))
        .withFields({textField("OUT_RESPONSAVEL", 50), textField("OUT_PROCESSO", 20),
                     dateField("OUT_DTRESPONSABILIDADE"), textField("OUT_NTRESPONSABILIDADE", 50),
                     moneyField("OUT_CONCEDIDO"), moneyField("OUT_PRESTADO"),
                     moneyField("OUT_INSCRITO"), dateField("OUT_DTRESSARCIMENTO"),
                     textField("OUT_NTRESSARCIMENTO", 30)});
    d.main(QStringLiteral("qrEmpenhos"), QStringLiteral("ppDBPipeline1"));
    d.header.placeLabel = QStringLiteral("cidade");
    return d;
}

void TDmAnexo08::addStatementValues(StatementValues& values) const {
    // A blank or all-space ENTIDADE selects the plain procedure, so PROCEDIMENTO ends with the
    // open parenthesis. Otherwise the entity form is called with the quoted entity as its first
    // argument and a comma after it, so in both cases the value is ready for further arguments.
    values.insert(QStringLiteral("PROCEDIMENTO"), ENTIDADE.trimmed().isEmpty()
                                                      ? SqlFragment::code("SPX_RO_IN13_TC08(")
                                                      : SqlFragment::code("SPX_RO_IN13_TC08_ENT(") +
                                                            SqlFragment::quoted(ENTIDADE) +
                                                            SqlFragment::code(","));
    // The link group and code are always sent quoted, even when blank.
    values.insert(QStringLiteral("VINGRUPO"), SqlFragment::quoted(VINGRUPO));
    values.insert(QStringLiteral("VINCODIGO"), SqlFragment::quoted(VINCODIGO));
    // The end date is written year first with dots (yyyy.MM.dd), unlike the day-first dates of
    // other annexes.
    values.insert(QStringLiteral("DTFINAL"), SqlFragment::date(periodEnd(), "yyyy.MM.dd"));
}

} // namespace qarvel::annexes
