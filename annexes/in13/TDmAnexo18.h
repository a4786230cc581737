#pragma once

#include "annexes/in13/YearEndAnnex.h"

namespace qarvel::annexes {

// Annex 18 of IN 013/2004, "QUADRO DEMONSTRATIVO DAS ALTERAÇÕES ORÇAMENTÁRIAS": the decrees of
// the exercise with their additional credits and the resources that fund them. The user
// chooses whether the reallocation decrees are listed too:
// - "Sim": every decree; the reallocation decrees (remanejamento, transposição,
//   transferência) show their number, law and resources (their destinations belong to
//   Annex 18A), and a special or extraordinary credit reinforced after it was opened counts
//   as supplementary;
// - "Não": the decrees of additional credits only (type 'S'), each amount under its own credit
//   type.
class TDmAnexo18 : public YearEndAnnex {
public:
    explicit TDmAnexo18(ModuleContext& context);
    static AnnexDeclaration declaration();

    void askQuestions(data::Interaction& ui, const data::RunContext& run) override;

    // The answer to "Deseja imprimir os remanejamentos?": "Sim" or "Não".
    QString ImpRemanejamento = QStringLiteral("Sim");

protected:
    void addStatementValues(StatementValues& values) const override;
};

} // namespace qarvel::annexes
