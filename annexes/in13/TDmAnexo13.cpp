/*
 * Declares Annex 13 as a year-end inventory annex read from qrEstoque. Each item has a code,
 * description, unit, a float quantity, and unit and total values as money. The statement receives
 * the entity, the link group, and a span from 1 January to the month's end.
 */
#include "annexes/in13/TDmAnexo13.h"

namespace qarvel::annexes {

TDmAnexo13::TDmAnexo13(ModuleContext& context)
    : YearEndAnnex(context, declaration(), Header::Inventory) {}

AnnexDeclaration TDmAnexo13::declaration() {
    AnnexDeclaration d(QStringLiteral("TDmAnexo13"), QStringLiteral("QARVEL_13.RTM"));
    d.listing(QStringLiteral("Inst. Normativa 013/2004"),
              QStringLiteral("QARVEL - Anexo 13 (Anual)"));
    d.listingAfterPrint = true;
    d.statement(QStringLiteral("qrEstoque"))
        .withFields({textField("OUT_CODIGO", 20), textField("OUT_DESCRICAO", 255),
                     textField("OUT_UNIDMEDIDA", 10), floatField("OUT_QTSALDOATUAL"),
                     moneyField("OUT_VLUNITARIO"), moneyField("OUT_VLSALDOATUAL")});
    d.main(QStringLiteral("qrEstoque"), QStringLiteral("ppDBPipeline1"));
    d.header.placeLabel = QStringLiteral("cidade");
    d.signatures = SignatureEntity::ZeroWhenAll;
    return d;
}

void TDmAnexo13::addStatementValues(StatementValues& values) const {
    const int year = exerciseYear();
    // When no entity is chosen, the argument is -1 instead of an entity number.
    values.insert(QStringLiteral("ENTIDADE"),
                  hasEntity() ? entityNumber() : SqlFragment::number(-1));
    // A blank or all-space link group is sent as the quoted text '%'; any other is sent as the
    // link group fragment.
    values.insert(QStringLiteral("VINGRUPO"), VINGRUPO.trimmed().isEmpty()
                                                  ? SqlFragment::quoted(QStringLiteral("%"))
                                                  : linkGroup());
    // The start is always 1 January of the exercise year, whatever the month, so the span covers
    // the year up to the month's end.
    values.insert(QStringLiteral("INICIO"), SqlFragment::date(QDate(year, 1, 1), "dd.MM.yyyy"));
    values.insert(QStringLiteral("FIM"), SqlFragment::date(monthEnd(), "dd.MM.yyyy"));
}

} // namespace qarvel::annexes
