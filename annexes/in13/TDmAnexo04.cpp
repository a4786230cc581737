/*
 * Declares Annex 04 on qrContas and computes each row's difference from the forecast. It also
 * wires the report's running totals so that only the top-level categories and the top-level
 * deduction add to them. The statement gets its period from Tag and the exercise year, and a join
 * on RECDIS only when the selection filters entities. The totals live in report variables fed by
 * calc events bound once in the constructor, and the difference variables read those totals.
 */
#include "annexes/in13/TDmAnexo04.h"

#include "dataset/Dataset.h"
#include "report/core/VariableMath.h"

namespace qarvel::annexes {

namespace {

using format::Money;

// Turns a variant into Money by adding it to a zero Money with the report's own summing, so values
// convert the same way the report's sums convert them.
Money asMoney(const QVariant& value) {
    return report::addToSum(QVariant::fromValue(Money()), value).value<Money>();
}

Money money(dataset::Dataset& row, const char* field) {
    return row.fieldByName(QString::fromLatin1(field)).asMoney();
}

void setMoney(dataset::Dataset& row, const char* field, Money value) {
    row.fieldByName(QString::fromLatin1(field)).setAsMoney(value);
}

} // namespace

TDmAnexo04::TDmAnexo04(ModuleContext& context) : AnnexModule(context, declaration()) {
    bindRunningTotals();
}

AnnexDeclaration TDmAnexo04::declaration() {
    AnnexDeclaration d(QStringLiteral("TDmAnexo04"), QStringLiteral("QARVEL_04.RTM"));
    d.listing(QStringLiteral("Inst. Normativa 013/2004"), QStringLiteral("QARVEL Anexo 4"));
    d.listingAfterPrint = true;
    d.entityTable = QStringLiteral("RECDIS");
    // Revenue codes have fourteen characters and more: the code is kept whole.
    d.statement(QStringLiteral("qrContas"))
        .withFields({integerField("NIVEL"), textField("codre", 20), textField("nomre", 60),
                     moneyField("PREVISTOATU"), moneyField("NOMES"), moneyField("ATEMES")})
        .calculate({moneyField("PARAMAIS"), moneyField("PARAMENOS")},
                   &TDmAnexo04::qrContasCalcFields);
    d.main(QStringLiteral("qrContas"), QStringLiteral("ppDBPipeline1"));
    d.header.placeLabel = QStringLiteral("cidade");
    d.signatures = SignatureEntity::ZeroWhenAll;
    return d;
}

// "1000.00.0.0.00" passes the first test, because its characters from index 1 read
// "000.00.0.0.00". "1100.00.0.0.00" fails both tests, and "91000.00.0.0.00" passes the second.
bool TDmAnexo04::countsInTotals(const QString& codre) {
    return codre.mid(1, 13) == QLatin1String("000.00.0.0.00") ||
           codre.left(12) == QLatin1String("91000.00.0.0");
}

void TDmAnexo04::addStatementValues(StatementValues& values) const {
    const int year = dmTce().Mexer.toInt();
    values.insert(QStringLiteral("INICIO"), SqlFragment::date(rangeStart(Tag, year), "dd.MM.yyyy"));
    values.insert(QStringLiteral("FIM"),
                  SqlFragment::date(lastDayOfMonth(Tag, year), "dd.MM.yyyy"));
    const SqlFragment filter = filterWhereList(QStringLiteral("RECDIS"), QStringLiteral("RECDIS"));
    // An empty filter leaves J empty, so without an entity selection no join is made.
    values.insert(QStringLiteral("J"),
                  filter.isEmpty()
                      ? filter
                      : SqlFragment::code(" INNER JOIN RECDIS ON RECDIS.FICHA=A.FICHA ") + filter);
}

QString TDmAnexo04::headerName() const {
    // Without an entity the title is the client's city, not its name.
    if (!ENTIDADE_NOME.trimmed().isEmpty())
        return ENTIDADE_NOME;
    // With no entity and no group selected, the title is the client's city; with a group selected,
    // it is LGRUPO.
    return VINGRUPO.trimmed().isEmpty() ? dmTce().CidadeCli : LGRUPO;
}

void TDmAnexo04::qrContasCalcFields(dataset::Dataset& row) {
    // Forecast 100 and collected 120 give -20, so PARAMAIS is 20 and PARAMENOS 0. Forecast 120 and
    // collected 100 give PARAMAIS 0 and PARAMENOS 20.
    const Money difference = money(row, "PREVISTOATU") - money(row, "ATEMES");
    setMoney(row, "PARAMAIS", difference < Money() ? -difference : Money());
    setMoney(row, "PARAMENOS", difference < Money() ? Money() : difference);
}

void TDmAnexo04::bindRunningTotals() {
    // The report keeps the running totals in its variables: it counts every row once, counts
    // again from zero on every printing, and restores them when it lays a page out again.
    report::ReportEvents& events = relatorio().events();
    const std::pair<const char*, const char*> sums[] = {
        {"ppPrevistoAtu", "PREVISTOATU"}, {"ppNoMes", "NOMES"}, {"ppAteMes", "ATEMES"}};
    for (const auto& [variable, field] : sums) {
        events.onCalc(QString::fromLatin1(variable),
                      [field = QString::fromLatin1(field)](const QVariant& current,
                                                           const report::PrintContext& row) {
                          Money total = asMoney(current);
                          // A row that is not a top-level line leaves the total as it was, so
                          // sub-levels are printed but never summed.
                          if (countsInTotals(row.value(QStringLiteral("codre")).toString()))
                              total += asMoney(row.value(field));
                          return QVariant::fromValue(total);
                      });
    }
    // The differences follow the totals so far: the layout places them after the totals, so
    // the report updates those first on every row.
    const auto difference = [](bool above) {
        // The current value is ignored: each row recomputes both differences from the totals so
        // far. Forecast 500 and collected 450 give ppParaMais 0 and ppParaMenos 50.
        return [above](const QVariant&, const report::PrintContext& row) {
            const Money forecast = asMoney(row.variable(QStringLiteral("ppPrevistoAtu")));
            const Money collected = asMoney(row.variable(QStringLiteral("ppAteMes")));
            const Money over = forecast >= collected ? Money() : collected - forecast;
            const Money under = forecast >= collected ? forecast - collected : Money();
            return QVariant::fromValue(above ? over : under);
        };
    };
    events.onCalc(QStringLiteral("ppParaMais"), difference(true));
    events.onCalc(QStringLiteral("ppParaMenos"), difference(false));
}

} // namespace qarvel::annexes
