/*
 * Declares Annex 18 as a year-end annex over qrDecretos. Before running, it asks whether to print
 * the reallocation decrees and turns the answer into two statement values: the argument sent to
 * the procedure and an optional row filter. The answer is kept in ImpRemanejamento, so
 * askQuestions must run before addStatementValues for the choice to count; otherwise the initial
 * "Sim" applies.
 */
#include "annexes/in13/TDmAnexo18.h"

namespace qarvel::annexes {

TDmAnexo18::TDmAnexo18(ModuleContext& context)
    : YearEndAnnex(context, declaration(), Header::Exercise) {}

AnnexDeclaration TDmAnexo18::declaration() {
    AnnexDeclaration d(QStringLiteral("TDmAnexo18"), QStringLiteral("QARVEL_18.RTM"));
    d.listing(QStringLiteral("Inst. Normativa 013/2004"),
              QStringLiteral("QARVEL - Anexo 18 (Anual)"));
    d.listingAfterPrint = true;
    d.statement(QStringLiteral("qrDecretos"))
        .withFields({integerField("OUT_NRDECRETO"), dateField("OUT_DTDECRETO"),
                     integerField("OUT_NRLEI"), dateField("OUT_DTLEI"),
                     moneyField("OUT_DESTINO_SUPLEMENTAR"), moneyField("OUT_DESTINO_ESPECIAL"),
                     moneyField("OUT_DESTINO_EXTRAORDINARIO"), moneyField("OUT_ORIGEM_SUPERAVIT"),
                     moneyField("OUT_ORIGEM_EXCESSO"), moneyField("OUT_ORIGEM_ANULACAO"),
                     moneyField("OUT_ORIGEM_OPERACAO"), moneyField("OUT_ORIGEM_VINCULADO"),
                     textField("OUT_TIPO", 1)});
    d.main(QStringLiteral("qrDecretos"), QStringLiteral("ppDBPipeline1"));
    d.header.placeLabel = QStringLiteral("cidade");
    return d;
}

void TDmAnexo18::askQuestions(data::Interaction& ui, const data::RunContext&) {
    // Yes stores "Sim" and no stores "Não", the exact texts that addStatementValues compares
    // against.
    ImpRemanejamento = ui.askYesNo(data::question::Reallocations, QStringLiteral("CONFIRMAÇÃO"),
                                   QStringLiteral("Deseja imprimir os remanejamentos?"),
                                   data::MessageIcon::Question, true)
                           ? QStringLiteral("Sim")
                           : QStringLiteral("Não");
}

void TDmAnexo18::addStatementValues(StatementValues& values) const {
    // The decree selection shared with Annex 18A is added first; RESPOSTA and FILTRO follow.
    addDecreeSelection(values);
    // The procedure includes the reallocation decrees only when this argument is 'SIM'; without
    // them it lists the additional credits, the lines of type 'S' the filter names.
    const bool reallocations = ImpRemanejamento == QLatin1String("Sim");
    // Only the exact text "Sim" counts as yes. Any other value, including "SIM" or "Não", sends
    // 'NAO' and adds the type filter.
    values.insert(
        QStringLiteral("RESPOSTA"),
        SqlFragment::quoted(reallocations ? QStringLiteral("SIM") : QStringLiteral("NAO")));
    // With reallocations, FILTRO is empty and no WHERE clause is added to the procedure's lines.
    values.insert(QStringLiteral("FILTRO"),
                  reallocations ? SqlFragment() : SqlFragment::code(" WHERE OUT_TIPO = 'S' "));
}

} // namespace qarvel::annexes
