/*
 * Runs Annex 21's print and its optional publication in one call and maps each way out to a
 * RunResult: a cancelled layout, a module that printed nothing, or the publication's own outcome.
 */
#include "annexes/in13/CouncillorsPrinting.h"

#include "annexes/common/Publishing.h"
#include "annexes/in13/TDmAnexo21.h"
#include "report/core/ReportRoutines.h"

namespace qarvel::annexes {

RunResult printCouncillorsAnnex(ModuleContext& context, const CouncillorsRequest& request,
                                const AnnexWindows::Printed& printed) {
    TDmAnexo21 module(context);
    module.Tag = request.Tag;
    module.NOMEMES = request.MesDescr;
    module.LGRUPO = request.LGRUPO;
    module.ENTIDADE = request.ENTIDADE;
    module.ENTIDADE_NOME = request.ENTIDADENOME;
    module.VarOrdenaDespesaNome = request.VarOrdenaDespesaNome;
    module.VarOrdenaDespesaCargo = request.VarOrdenaDespesaCargo;
    try {
        module.Imprimir();
    } catch (const report::LayoutCancelled&) {
        return RunResult::Cancelled;
    }
    if (!module.printed())
        return RunResult::NotPrinted;
    if (printed)
        printed(module);
    // The month's filter stays while publishing: the published file is the report printed.
    Publishing publishing(context.dm, context.ui);
    const Publishing::Request publication{
        request.year,
        QStringLiteral("21_IN13"),
        QStringLiteral("Anexo 21 - Quadro Demonstrativo dos Subsídios dos Vereadores"),
        request.monthBoxText,
        request.monthBoxText,
        request.ENTIDADE};
    report::Report& report = module.relatorio();
    // Publishing gets a writer that exports the report already printed as PDF to the file it
    // chooses; printedRunResult turns its outcome into the result.
    return printedRunResult(publishing.Transparencia(publication, [&report](const QString& file) {
        report::ExportaRelatorio(report, QStringLiteral("PDF"), file);
    }));
}

} // namespace qarvel::annexes
