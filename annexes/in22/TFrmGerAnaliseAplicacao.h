#pragma once

#include "annexes/in22/ManagerialReport.h"

namespace qarvel::annexes {

// "Quadro Simplificado para Análise da Aplicação de Recursos (Educação e Saúde)": month by
// month from January, the revenue base (own revenue, deductions, FUNDEB) and the education,
// FUNDEB and health payments, with the application rates of each month and of the period, the
// rates also drawn as bars.
class TFrmGerAnaliseAplicacao : public ManagerialReport {
public:
    explicit TFrmGerAnaliseAplicacao(ModuleContext& context);
    static AnnexDeclaration declaration();
    QString windowCaption() const override;

protected:
    bool beforePrint() override;

private:
    void qrEmpenhosCalcFields(dataset::Dataset& row);
};

} // namespace qarvel::annexes
