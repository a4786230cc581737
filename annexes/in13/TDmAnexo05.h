#pragma once

#include "annexes/common/AnnexModule.h"

namespace qarvel::annexes {

// Annex 05 of IN 013/2004, "DEMONSTRATIVO DA EVOLUÇÃO E EXECUÇÃO ORÇAMENTÁRIA": every allotment
// of the ordinary budget with its appropriation, changes, commitments, liquidations, payments,
// reservations and annulments in and up to the month. Sixteen grouped statements feed lookup
// fields of the list of allotments; nothing is read per allotment.
class TDmAnexo05 : public AnnexModule {
public:
    explicit TDmAnexo05(ModuleContext& context);
    static AnnexDeclaration declaration();

protected:
    void addStatementValues(StatementValues& values) const override;

private:
    void qrContasCalcFields(dataset::Dataset& row);
    void QrReservaMesCalcFields(dataset::Dataset& row);
    void QrReservaAnoCalcFields(dataset::Dataset& row);
};

} // namespace qarvel::annexes
