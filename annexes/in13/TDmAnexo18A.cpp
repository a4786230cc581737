/*
 * Declares Annex 18A as a year-end annex over qrDecretos. Its columns split each destination into
 * supplementary, special and extraordinary amounts under three suffixed groups, R, T and F,
 * followed by two annulment origins and the decree type. Its statement values come only from the
 * decree selection shared with Annex 18. It therefore adds no RESPOSTA or FILTRO and never asks
 * the reallocation question.
 */
#include "annexes/in13/TDmAnexo18A.h"

namespace qarvel::annexes {

TDmAnexo18A::TDmAnexo18A(ModuleContext& context)
    : YearEndAnnex(context, declaration(), Header::Exercise) {}

AnnexDeclaration TDmAnexo18A::declaration() {
    AnnexDeclaration d(QStringLiteral("TDmAnexo18A"), QStringLiteral("QARVEL_18A.RTM"));
    d.listing(QStringLiteral("Inst. Normativa 013/2004"),
              QStringLiteral("QARVEL - Anexo 18A (Anual)"));
    d.listingAfterPrint = true;
    // The R, T and F groups each list supplementary, special and extraordinary in the same order,
    // then the OR and ES_EX annulment origins.
    d.statement(QStringLiteral("qrDecretos"))
        .withFields(
            {integerField("OUT_NRDECRETO"), dateField("OUT_DTDECRETO"), integerField("OUT_NRLEI"),
             dateField("OUT_DTLEI"), moneyField("OUT_DESTINO_SUPLEMENTAR_R"),
             moneyField("OUT_DESTINO_ESPECIAL_R"), moneyField("OUT_DESTINO_EXTRAORDINARIO_R"),
             moneyField("OUT_DESTINO_SUPLEMENTAR_T"), moneyField("OUT_DESTINO_ESPECIAL_T"),
             moneyField("OUT_DESTINO_EXTRAORDINARIO_T"), moneyField("OUT_DESTINO_SUPLEMENTAR_F"),
             moneyField("OUT_DESTINO_ESPECIAL_F"), moneyField("OUT_DESTINO_EXTRAORDINARIO_F"),
             moneyField("OUT_ORIGEM_ANULACAO_OR"), moneyField("OUT_ORIGEM_ANULACAO_ES_EX"),
             textField("OUT_TIPO", 1)});
    d.main(QStringLiteral("qrDecretos"), QStringLiteral("ppDBPipeline1"));
    d.header.placeLabel = QStringLiteral("cidade");
    return d;
}

void TDmAnexo18A::addStatementValues(StatementValues& values) const {
    addDecreeSelection(values);
}

} // namespace qarvel::annexes
