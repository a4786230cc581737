/*
 * Turns the month's check results into a plain-text report: a title built from the run and the
 * selection, a block for each result with its status, figures, note, description and, on request,
 * its statements, and a closing tally of how many passed, failed or did not apply.
 */
#include "checks/CheckText.h"

namespace qarvel::checks {

QString checksTitle(const data::RunContext& run, const annexes::Selection& selection) {
    // mid(5) drops the first five characters of the month box text; the year comes from the run.
    QString title = QStringLiteral("Verificações entre os anexos de %1/%2")
                        .arg(selection.monthBoxText.mid(5))
                        .arg(run.ANO);
    // An empty entity means all entities; otherwise the entity's code and name follow.
    title += run.VarEntidade.isEmpty()
                 ? QStringLiteral(" - todas as entidades")
                 : QStringLiteral(" - entidade %1 %2").arg(run.VarEntidade, run.VarEntidadeNome);
    if (!selection.vingrupo.isEmpty())
        title += QStringLiteral(" - grupo de vínculo ") + selection.vingrupo;
    if (!selection.vincodigo.isEmpty())
        title += QStringLiteral(" - código de vínculo ") + selection.vincodigo;
    return title;
}

QString statusText(const CheckResult& result) {
    switch (result.status) {
    case CheckStatus::Passed:
        return result.kind == CheckKind::Minimum ? QStringLiteral("Atingido")
                                                 : QStringLiteral("Confere");
    case CheckStatus::Failed:
        return result.kind == CheckKind::Minimum ? QStringLiteral("NÃO ATINGIDO")
                                                 : QStringLiteral("DIVERGE");
    // Falls out of the switch to the last return, which also covers any value outside the three
    // listed.
    case CheckStatus::NotApplicable:
        break;
    }
    return QStringLiteral("Não se aplica");
}

QString figureText(const CheckResult& result, format::Money value,
                   const format::Formatter& formatter) {
    const QString text = formatter.formatMoney(QStringLiteral("#,0.00;-#,0.00"), value);
    // Rates of a Minimum check get a per-cent sign; agreement figures stay plain amounts.
    return result.kind == CheckKind::Minimum ? text + QStringLiteral(" %") : text;
}

QString checksText(const std::vector<CheckResult>& results, const QString& title,
                   const format::Formatter& formatter, bool statements) {
    QString text = title + u'\n';
    int passed = 0;
    int failed = 0;
    int notApplicable = 0;
    for (const CheckResult& result : results) {
        text += QStringLiteral("\n[%1] %2\n").arg(statusText(result), result.name);
        // A result that does not apply shows no figures and no difference, only its note and
        // description.
        if (result.status == CheckStatus::NotApplicable) {
            ++notApplicable;
        } else {
            // Every result lands in exactly one counter, so the three totals add up to
            // results.size().
            result.status == CheckStatus::Passed ? ++passed : ++failed;
            text += QStringLiteral("    %1: %2\n")
                        .arg(result.firstLabel, figureText(result, result.first, formatter));
            text += QStringLiteral("    %1: %2\n")
                        .arg(result.secondLabel, figureText(result, result.second, formatter));
            text += QStringLiteral("    Diferença: %1\n")
                        .arg(figureText(result, result.difference(), formatter));
        }
        if (!result.note.isEmpty())
            text += QStringLiteral("    ") + result.note + u'\n';
        text += QStringLiteral("    ") + result.description + u'\n';
        // The statements print only on request, in the order the check ran them.
        if (statements) {
            for (const QString& sql : result.statements)
                text += QStringLiteral("    SQL: ") + sql + u'\n';
        }
    }
    text += QStringLiteral("\n%1 verificações: %2 conferem, %3 com diferença, %4 não se "
                           "aplicam.\n")
                .arg(results.size())
                .arg(passed)
                .arg(failed)
                .arg(notApplicable);
    return text;
}

} // namespace qarvel::checks
