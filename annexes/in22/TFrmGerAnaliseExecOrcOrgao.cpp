/*
 * Binds the by-body budget-execution comparison to its grouping: the report template, the title,
 * the fields of each line, and ORGAOCODIGO with ORGAONOME as the page key and name. The
 * declaration adds ORGAOCODIGO as a calculated text field on the first dataset.
 * qrEmpenhosCalcFields fills it for each row from PODER and ORGAO.
 */
#include "annexes/in22/TFrmGerAnaliseExecOrcOrgao.h"

#include "dataset/Dataset.h"

namespace qarvel::annexes {

namespace {

const ExecutionGrouping kGrouping{
    "TFrmGerAnaliseExecOrcOrgao",
    "GER_ANALISE_EXECORC_ORGAO.RTM",
    "QARVEL GERENCIAL - EXECUÇÃO ORÇAMENTÁRIA POR ÓRGÃO",
    {{"PODER", 2}, {"ORGAO", 3}, {"ORGAONOME", 60}, {"PROGRAMA", 4}, {"PROGRAMANOME", 60}},
    "ORGAOCODIGO",
    "ORGAONOME"};

} // namespace

TFrmGerAnaliseExecOrcOrgao::TFrmGerAnaliseExecOrcOrgao(ModuleContext& context)
    : BudgetExecutionAnalysis(context, declaration(), kGrouping) {}

AnnexDeclaration TFrmGerAnaliseExecOrcOrgao::declaration() {
    AnnexDeclaration d = executionDeclaration(kGrouping);
    d.datasets.front().calculate({textField("ORGAOCODIGO", 12)},
                                 &TFrmGerAnaliseExecOrcOrgao::qrEmpenhosCalcFields);
    return d;
}

void TFrmGerAnaliseExecOrcOrgao::qrEmpenhosCalcFields(dataset::Dataset& row) {
    // A trimmed code that parses as an integer is formatted through the "00" pattern, so PODER "
    // 1" and ORGAO "7" give "01.07"; a code that is not a number is used trimmed, as it stands.
    const auto twoDigits = [&row, this](const char* field) {
        const QString code = row.fieldByName(QString::fromLatin1(field)).asString().trimmed();
        bool number = false;
        const qint64 value = code.toLongLong(&number);
        return number ? formatter().formatInteger(QStringLiteral("00"), value) : code;
    };
    row.fieldByName(QStringLiteral("ORGAOCODIGO"))
        .setAsString(twoDigits("PODER") + u'.' + twoDigits("ORGAO"));
}

} // namespace qarvel::annexes
