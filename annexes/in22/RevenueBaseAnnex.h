#pragma once

#include "annexes/in22/In22AnnexModule.h"

namespace qarvel::annexes {

// The revenue base of the minimum applications in education (Annex 01) and health (Annex 12):
// one line per rule row of the annex (ROE1 or ROS1, ANEXO 1), in the order the table returns
// them, with the revenue of the codes its condition selects collected in the month and up to
// it, and their ratio. The rule rows are read into "QRAux", the lines built in "QRRECEITAS";
// each line's two sums are the statements "QrMes" and "QrAno" with the line's condition.
class RevenueBaseAnnex : public In22AnnexModule {
public:
    std::vector<std::pair<QString, QString>> statements() const override;

protected:
    // `byEntity`: the lines are restricted to the selected entity's revenue allotments.
    RevenueBaseAnnex(ModuleContext& context, AnnexDeclaration declaration, bool byEntity);

    // The declaration both annexes share, from the module, its template and listing model.
    static AnnexDeclaration revenueDeclaration(const char* module, const char* templateFile,
                                               const char* instruction, const char* model);

    bool beforePrint() override;

private:
    struct Rule {
        int ordem = 0;
        QString nome;
        QString filtro;
    };
    std::vector<Rule> readRules();
    // The month's and the cumulative sum of a line, in that order; none for an empty condition.
    QStringList lineStatements(const QString& filtro) const;
    void QRRECEITASCalcFields(dataset::Dataset& row);

    bool m_byEntity;
};

} // namespace qarvel::annexes
