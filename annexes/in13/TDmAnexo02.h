#pragma once

#include "annexes/common/AnnexModule.h"

namespace qarvel::annexes {

// Annex 02 of IN 013/2004, "DEMONSTRATIVO ANALÍTICO DA CONTA BANCOS": every account detail of
// the bank and investment groups (311, 312) with its balance at the end of the month, by group,
// in the order CONFIG.INI chooses; accounts with a zero balance only when the user wants them.
class TDmAnexo02 : public AnnexModule {
public:
    explicit TDmAnexo02(ModuleContext& context);
    static AnnexDeclaration declaration();

    void askQuestions(data::Interaction& ui, const data::RunContext& run) override;

    QString ImpZeradas = QStringLiteral("Sim"); // "Não" leaves out accounts with zero balance
    int VarTC02Ordem = 0;                       // TC02ORDEM: 0 code, 1 number, 2 bank and number

protected:
    void addStatementValues(StatementValues& values) const override;
    void fillHeader() override;
};

} // namespace qarvel::annexes
