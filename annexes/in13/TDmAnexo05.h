#pragma once

#include "annexes/common/AnnexModule.h"
#include "dataset/Dataset.h"

#include <QStringList>

namespace qarvel::annexes {

// Annex 05 of IN 013/2004, "DEMONSTRATIVO DA EVOLUÇÃO E EXECUÇÃO ORÇAMENTÁRIA": every allotment
// of the ordinary budget with its appropriation, changes, commitments, liquidations, payments,
// reservations and annulments in and up to the month. Sixteen grouped statements feed lookup
// fields of the list of allotments; nothing is read per allotment.
class TDmAnexo05 : public AnnexModule {
public:
    explicit TDmAnexo05(ModuleContext& context);

    void Imprimir() override;
    const dataset::Dataset* mainDataset() const override { return &qrContas; }

    // The seventeen statements for the fields handed over, in opening order.
    QStringList buildStatements() const;
    // The statements as Imprimir last built them.
    const QStringList& statements() const { return m_statements; }

    dataset::Dataset qrSuplePosAnt{QStringLiteral("qrSuplePosAnt")};
    dataset::Dataset qrSupleNegAnt{QStringLiteral("qrSupleNegAnt")};
    dataset::Dataset qrSuplePosMes{QStringLiteral("qrSuplePosMes")};
    dataset::Dataset qrSupleNegMes{QStringLiteral("qrSupleNegMes")};
    dataset::Dataset qrEmpMes{QStringLiteral("qrEmpMes")};
    dataset::Dataset qrEmpAcu{QStringLiteral("qrEmpAcu")};
    dataset::Dataset QRPAGOMES{QStringLiteral("QRPAGOMES")};
    dataset::Dataset QRPAGOACU{QStringLiteral("QRPAGOACU")};
    dataset::Dataset qrliqmes{QStringLiteral("qrliqmes")};
    dataset::Dataset qrliqAcu{QStringLiteral("qrliqAcu")};
    dataset::Dataset QRRESERVAEMPMES{QStringLiteral("QRRESERVAEMPMES")};
    dataset::Dataset QRRESERVAEMPANO{QStringLiteral("QRRESERVAEMPANO")};
    dataset::Dataset QrReservaMes{QStringLiteral("QrReservaMes")};
    dataset::Dataset QrReservaAno{QStringLiteral("QrReservaAno")};
    dataset::Dataset QRANUMES{QStringLiteral("QRANUMES")};
    dataset::Dataset QRANUANO{QStringLiteral("QRANUANO")};
    dataset::Dataset qrContas{QStringLiteral("qrContas")};

private:
    void declareFields();
    void qrContasCalcFields(dataset::Dataset& row);
    void open(dataset::Dataset& dataset, const QString& sql);

    QStringList m_statements;
};

} // namespace qarvel::annexes
