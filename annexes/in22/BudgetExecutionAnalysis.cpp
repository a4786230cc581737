/*
 * Declares the budget-execution statement: the grouping's text columns, then the value and
 * percentage columns. beforePrint walks the rows and sums them per group and into a "Geral" total.
 * It then turns the sums into three execution percentages per group and draws them as bars in the
 * layout's "ppGrafico" region when that region exists.
 */
#include "annexes/in22/BudgetExecutionAnalysis.h"

#include "annexes/in22/BarChart.h"
#include "annexes/in22/Percentage.h"
#include "dataset/Dataset.h"

namespace qarvel::annexes {

namespace {

// Every column declared as money, percentages included.
const char* const kValues[] = {"VLFIXADO",    "VLALTERADO",  "VLATUALIZADO",
                               "VLEMPENHADO", "VLLIQUIDADO", "VLPAGO",
                               "PCEMPENHADO", "PCLIQUIDADO", "PCPAGO"};

// The group's sums the percentages are drawn from.
struct GroupSums {
    QString code;
    format::Money updated, committed, liquidated, paid;

    // Adds the current row's amounts to the sums.
    void add(dataset::Dataset& row) {
        updated += row.fieldByName(QStringLiteral("VLATUALIZADO")).asMoney();
        committed += row.fieldByName(QStringLiteral("VLEMPENHADO")).asMoney();
        liquidated += row.fieldByName(QStringLiteral("VLLIQUIDADO")).asMoney();
        paid += row.fieldByName(QStringLiteral("VLPAGO")).asMoney();
    }
    // As the procedure computes them per line: over a positive base only.
    static double rate(format::Money part, format::Money whole) {
        // A zero or negative base gives 0, which the chart draws as no bar.
        return whole > format::Money() ? percentage(part, whole).toDouble() : 0;
    }
};

} // namespace

BudgetExecutionAnalysis::BudgetExecutionAnalysis(ModuleContext& context,
                                                 AnnexDeclaration declaration,
                                                 const ExecutionGrouping& grouping)
    : ManagerialReport(context, std::move(declaration)), m_grouping(grouping) {}

AnnexDeclaration BudgetExecutionAnalysis::executionDeclaration(const ExecutionGrouping& grouping) {
    // The text columns are declared before the value columns, in the grouping's order.
    AnnexDeclaration d =
        managerialDeclaration(grouping.module, grouping.templateFile, grouping.listingModel);
    DatasetDecl& rows = d.statement(QStringLiteral("qrEmpenhos"));
    for (const auto& [name, size] : grouping.textColumns)
        rows.fields.push_back(textField(name, size));
    for (const char* field : kValues)
        rows.fields.push_back(moneyField(field));
    d.main(QStringLiteral("qrEmpenhos"), QStringLiteral("ppDBPipeline1"));
    return d;
}

QString BudgetExecutionAnalysis::windowCaption() const {
    return QStringLiteral("  Gerencial - Análise da Exec. Orc.");
}

bool BudgetExecutionAnalysis::beforePrint() {
    dataset::Dataset& rows = dataset(QStringLiteral("qrEmpenhos"));
    const QString codeField = QString::fromLatin1(m_grouping.groupCode);
    std::vector<GroupSums> groups;
    GroupSums whole;
    whole.code = QStringLiteral("Geral");
    for (rows.first(); !rows.eof(); rows.next()) {
        // A group ends when the trimmed code changes, so a code that reappears after another
        // starts a second category.
        const QString code = rows.fieldByName(codeField).asString().trimmed();
        if (groups.empty() || groups.back().code != code)
            groups.push_back(GroupSums{code, {}, {}, {}, {}});
        groups.back().add(rows);
        whole.add(rows);
    }
    // The whole comes last, after every group.
    groups.push_back(whole);
    QStringList categories;
    std::vector<ChartSeries> series{
        {QStringLiteral("Empenhado / Atualizado"), QColor(31, 95, 168), {}},
        {QStringLiteral("Liquidado / Empenhado"), QColor(242, 142, 43), {}},
        {QStringLiteral("Pago / Liquidado"), QColor(89, 161, 79), {}},
    };
    for (const GroupSums& group : groups) {
        categories << group.code;
        // The three ratios chain: committed/updated, liquidated/committed, paid/liquidated.
        series[0].values.push_back(GroupSums::rate(group.committed, group.updated));
        series[1].values.push_back(GroupSums::rate(group.liquidated, group.committed));
        series[2].values.push_back(GroupSums::rate(group.paid, group.liquidated));
    }
    // Without a "ppGrafico" item nothing is drawn. The default ceiling of 200 caps the scale.
    if (report::Item* chart = relatorio().layout().findItem(QStringLiteral("ppGrafico")))
        fillBarChart(*chart, categories, series);
    // Rewinds the rows the loop consumed so printing starts at the first row.
    rows.first();
    return true;
}

} // namespace qarvel::annexes
