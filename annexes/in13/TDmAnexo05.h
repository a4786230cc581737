#pragma once

#include "annexes/common/AnnexModule.h"

namespace qarvel::annexes {

// Annex 05 of IN 013/2004, "DEMONSTRATIVO DA EVOLUÇÃO E EXECUÇÃO ORÇAMENTÁRIA": every allotment
// of the ordinary budget with its appropriation, changes, commitments, liquidations, payments,
// reservations and annulments in and up to the month. Grouped statements feed lookup fields of
// the list of allotments; nothing is read per allotment. The original seventeen statements stay
// as the reference set the grouped ones must agree with.
class TDmAnexo05 : public AnnexModule {
public:
    explicit TDmAnexo05(ModuleContext& context, StatementSet statements = StatementSet::Grouped);
    static AnnexDeclaration declaration(StatementSet statements = StatementSet::Grouped);

protected:
    void addStatementValues(StatementValues& values) const override;

private:
    void qrContasCalcFields(dataset::Dataset& row);
    void QrReservaMesCalcFields(dataset::Dataset& row);
    void QrReservaAnoCalcFields(dataset::Dataset& row);
    void qrReservasCalcFields(dataset::Dataset& row);
};

} // namespace qarvel::annexes
