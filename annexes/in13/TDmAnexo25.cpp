/*
 * Declares annex 25 as a year-end annex printing the QREMPENHOS statement. addStatementValues
 * narrows the statement by entity and link. QREMPENHOSCalcFields splits each row's PRODU text into
 * the calculated DESCRICAO and LOCALIZACAO columns.
 */
#include "annexes/in13/TDmAnexo25.h"

#include "dataset/Dataset.h"

namespace qarvel::annexes {

namespace {

// This is the width of both calculated columns and the length each split part is cut to, so the
// two always agree.
constexpr int kTextSize = 200;

} // namespace

TDmAnexo25::TDmAnexo25(ModuleContext& context)
    : YearEndAnnex(context, declaration(), Header::MonthName) {}

AnnexDeclaration TDmAnexo25::declaration() {
    AnnexDeclaration d(QStringLiteral("TDmAnexo25"), QStringLiteral("QARVEL_25.RTM"));
    d.listing(QStringLiteral("Inst. Normativa 013/2004"),
              QStringLiteral("QARVEL - Anexo 25 (Anual)"));
    d.listingAfterPrint = true;
    d.statement(QStringLiteral("QREMPENHOS"))
        .withFields({integerField("NEMPG"), textField("CFPRO", 21), textField("PRODU", 0),
                     moneyField("VALOR")})
        .calculate({textField("DESCRICAO", kTextSize), textField("LOCALIZACAO", kTextSize)},
                   &TDmAnexo25::QREMPENHOSCalcFields);
    d.main(QStringLiteral("QREMPENHOS"), QStringLiteral("ppDBPipeline1"));
    d.header.nameLabel = QStringLiteral("NOME");
    return d;
}

void TDmAnexo25::addStatementValues(StatementValues& values) const {
    // EMPRESA restricts to the selected entity, or adds nothing when no entity is selected.
    values.insert(QStringLiteral("EMPRESA"),
                  hasEntity() ? SqlFragment::code(" AND B.EMPRESA = ") + entityNumber()
                              : SqlFragment());
    SqlFragment links;
    // The group and the code are each added only when not blank, and independently, so a code can
    // filter without a group. Both are trimmed and quoted.
    if (!VINGRUPO.trimmed().isEmpty())
        links += SqlFragment::code(" AND A.VINGRUPO = ") + SqlFragment::quoted(VINGRUPO.trimmed());
    if (!VINCODIGO.trimmed().isEmpty())
        links +=
            SqlFragment::code(" AND A.VINCODIGO = ") + SqlFragment::quoted(VINCODIGO.trimmed());
    values.insert(QStringLiteral("VINCULOS"), links);
}

// "Work name (street)": the name up to the first "(" is the description, the text between it
// and the first ")" after it the location. A text without "(" is all description, so that no
// work prints without its name.
void TDmAnexo25::QREMPENHOSCalcFields(dataset::Dataset& row) {
    const QString text = row.fieldByName(QStringLiteral("PRODU")).asString();
    // For "Escola (Rua 1)" the "(" is at 7 and the ")" at 13. The description is "Escola " with
    // its space, and the location is mid(8, 5) = "Rua 1". With no ")", the location runs to the
    // end.
    const int open = text.indexOf(u'(');
    QString description = text;
    QString location;
    if (open >= 0) {
        description = text.left(open);
        const int close = text.indexOf(u')', open + 1);
        location = close < 0 ? text.mid(open + 1) : text.mid(open + 1, close - open - 1);
    }
    // Both parts are cut to kTextSize, so a long PRODU text still fits the declared columns.
    row.fieldByName(QStringLiteral("DESCRICAO")).setAsString(description.left(kTextSize));
    row.fieldByName(QStringLiteral("LOCALIZACAO")).setAsString(location.left(kTextSize));
}

} // namespace qarvel::annexes
