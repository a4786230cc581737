/*
 * Declares the managerial application analysis as one statement of year, month and ten money
 * columns, with four rates calculated per row. Before printing, the module sums the columns over
 * all rows, prints the period rates in four labels and feeds a bar chart. The chart's categories
 * are the months plus a final cumulative category holding those period rates. The order education,
 * FUNDEB 60, FUNDEB 40, health is shared by the series, the rate fields and the labels.
 */
#include "annexes/in22/TFrmGerAnaliseAplicacao.h"

#include "annexes/in22/BarChart.h"
#include "annexes/in22/Percentage.h"
#include "dataset/Dataset.h"

namespace qarvel::annexes {

namespace {

// The money columns of qrEmpenhos, appended after ANO and MES in this order.
const char* const kValues[] = {
    "VLRECEITAPROPRIO", "VLRECEITADEDUCAO", "VLRECEITAFUNDEB", "VLDESPESAEI", "VLDESPESAEF",
    "VLRESTOSPAGARED",  "VLDESPESAFM",      "VLDESPESAFO",     "VLDESPESASD", "VLRESTOSPAGARSD"};

// Two decimals with a percent sign; the second section gives negative rates a leading minus.
const QString kRateFormat = QStringLiteral("#,0.00%;-#,0.00%");

double money(const dataset::Dataset& row, const char* field) {
    return row.fieldByName(QString::fromLatin1(field)).asMoney().toDouble();
}

format::Money moneyOf(const dataset::Dataset& row, const char* field) {
    return row.fieldByName(QString::fromLatin1(field)).asMoney();
}

// Returns 0 when the base is zero, so a month with no revenue gets a zero rate. Example: part 250
// and whole 1000 give 25.
double rate(double part, double whole) {
    return whole != 0 ? part / whole * 100 : 0;
}

} // namespace

TFrmGerAnaliseAplicacao::TFrmGerAnaliseAplicacao(ModuleContext& context)
    : ManagerialReport(context, declaration()) {}

AnnexDeclaration TFrmGerAnaliseAplicacao::declaration() {
    AnnexDeclaration d =
        managerialDeclaration("TFrmGerAnaliseAplicacao", "GER_ANALISE_APLICACAO.RTM",
                              "QARVEL GERENCIAL - ANÁLISE DA APLICAÇÃO");
    DatasetDecl& rows = d.statement(QStringLiteral("qrEmpenhos"));
    rows.withFields({integerField("ANO"), integerField("MES")});
    for (const char* field : kValues)
        rows.fields.push_back(moneyField(field));
    rows.calculate({floatField("PCPROPRIOED"), floatField("PCPROPRIOSD"), floatField("PCFUNDEB60"),
                    floatField("PCFUNDEB40")},
                   &TFrmGerAnaliseAplicacao::qrEmpenhosCalcFields);
    d.main(QStringLiteral("qrEmpenhos"), QStringLiteral("ppDBPipeline1"));
    return d;
}

QString TFrmGerAnaliseAplicacao::windowCaption() const {
    return QStringLiteral("  Gerencial - Análise de Aplicação");
}

void TFrmGerAnaliseAplicacao::qrEmpenhosCalcFields(dataset::Dataset& row) {
    // The deductions count as education spending.
    const double own = money(row, "VLRECEITAPROPRIO");
    const double fundeb = money(row, "VLRECEITAFUNDEB");
    const double education = money(row, "VLDESPESAEF") + money(row, "VLDESPESAEI") +
                             money(row, "VLRESTOSPAGARED") + money(row, "VLRECEITADEDUCAO");
    const double health = money(row, "VLRESTOSPAGARSD") + money(row, "VLDESPESASD");
    // Example: own revenue 1000, with EF 150, EI 50, payables 20 and deductions 30, gives an
    // education rate of 250 / 1000 = 25.
    row.fieldByName(QStringLiteral("PCPROPRIOED")).setAsFloat(rate(education, own));
    row.fieldByName(QStringLiteral("PCPROPRIOSD")).setAsFloat(rate(health, own));
    // Both FUNDEB rates use the FUNDEB revenue as their base, one for VLDESPESAFM and one for
    // VLDESPESAFO.
    row.fieldByName(QStringLiteral("PCFUNDEB60"))
        .setAsFloat(rate(money(row, "VLDESPESAFM"), fundeb));
    row.fieldByName(QStringLiteral("PCFUNDEB40"))
        .setAsFloat(rate(money(row, "VLDESPESAFO"), fundeb));
}

bool TFrmGerAnaliseAplicacao::beforePrint() {
    dataset::Dataset& rows = dataset(QStringLiteral("qrEmpenhos"));
    format::Money own, fundeb, education, health, fm, fo;
    QStringList months;
    // The series order must match the rate fields and the labels below, because the same index s
    // picks from all three.
    std::vector<ChartSeries> series{
        {QStringLiteral("Ensino"), QColor(31, 95, 168), {}},
        {QStringLiteral("FUNDEB 60"), QColor(242, 142, 43), {}},
        {QStringLiteral("FUNDEB 40"), QColor(89, 161, 79), {}},
        {QStringLiteral("Saúde"), QColor(200, 55, 55), {}},
    };
    for (rows.first(); !rows.eof(); rows.next()) {
        own += moneyOf(rows, "VLRECEITAPROPRIO");
        fundeb += moneyOf(rows, "VLRECEITAFUNDEB");
        education += moneyOf(rows, "VLDESPESAEI") + moneyOf(rows, "VLDESPESAEF") +
                     moneyOf(rows, "VLRESTOSPAGARED") + moneyOf(rows, "VLRECEITADEDUCAO");
        health += moneyOf(rows, "VLDESPESASD") + moneyOf(rows, "VLRESTOSPAGARSD");
        fm += moneyOf(rows, "VLDESPESAFM");
        fo += moneyOf(rows, "VLDESPESAFO");
        // Months are written with two digits, so March becomes "03", and each becomes one chart
        // category.
        months << formatter().formatInteger(QStringLiteral("00"),
                                            rows.fieldByName(QStringLiteral("MES")).asInteger());
        // The per-row rates are the calculated fields, read in the series order.
        const char* const rates[] = {"PCPROPRIOED", "PCFUNDEB60", "PCFUNDEB40", "PCPROPRIOSD"};
        for (std::size_t s = 0; s < series.size(); ++s)
            series[s].values.push_back(rows.fieldByName(QString::fromLatin1(rates[s])).asFloat());
    }
    // Period rates come from the summed money, not from an average of monthly rates. Example:
    // months at 100/1000 and 300/2000 give 400/3000 = 13.33 rather than 12.5.
    const format::Money totals[] = {percentageOrZero(education, own), percentageOrZero(fm, fundeb),
                                    percentageOrZero(fo, fundeb), percentageOrZero(health, own)};
    const char* const labels[] = {"ppLblPcProprioED", "ppLblPcFundeb60", "ppLblPcFundeb40",
                                  "ppLblPcProprioSD"};
    for (std::size_t s = 0; s < series.size(); ++s) {
        setLabel(QString::fromLatin1(labels[s]), formatter().formatMoney(kRateFormat, totals[s]));
        // Each series gets one more value than there were rows, and that value pairs with the
        // cumulative category added after the loop.
        series[s].values.push_back(totals[s].toDouble());
    }
    months << QStringLiteral("Acumulado");
    // When the layout has no chart item, the labels are still filled and only the chart is
    // skipped.
    if (report::Item* chart = relatorio().layout().findItem(QStringLiteral("ppGrafico")))
        fillBarChart(*chart, months, series);
    // The loop leaves the cursor at the end, so rewinding hands the dataset to the report at its
    // first row.
    rows.first();
    return true;
}

} // namespace qarvel::annexes
