#pragma once

#include "pcasp/IPCASP.h"
#include "pcasp/IPCASPDataAccess.h"

#include <memory>
#include <optional>

namespace qarvel::pcasp {

// The rules engine. Creation reads the entity register and the state table once; the only
// value computed later is whether the year is a PCASP year.
class TPCASP : public IPCASP {
public:
    // `Exercicio` is the four-digit year; a negative `DB` means no entity database number,
    // which the register must then allow (a single entity).
    TPCASP(const QString& Estado, const QString& Exercicio,
           std::shared_ptr<IPCASPDataAccess> DataAccess, int DB);

    std::shared_ptr<IPCASPDespesaResult> expenseAccounts(const QString& catec) override;
    std::shared_ptr<IPCASPReceitaResult> revenueAccounts(const QString& codre) override;
    bool usesPcasp() override;
    bool usesPcaspWithStateDetail() override;
    bool usesStandardChart() const override { return FUtilizaPlanoPadrao; }
    QString revenueState() const override { return F_UF_RECEITA; }
    QString expenseState() const override { return F_UF_DESPESA; }
    QString chartState() const override { return F_UF_PLANO; }
    bool newRules() const override;
    int revenueCodeLevels() const override;
    QString revenueCodeMask() const override;
    QString expenseCodeMask() const override;
    int defaultSubElementDigits(const QString& estado) const override;
    QString counterpartAccount(const QString& conta) override;
    QVariant balanceMatrixColumns(int accountClass, const QString& form) const override;
    QVariant balanceMatrixColumnsByYear(int accountClass, const QString& form) override;
    QVariant balanceMatrixJoinsByYear(int accountClass) override;
    QStringList auxiliaryFile(const QString& codigo) override;
    QString ownResourcesCondition(const QString& alias) const override;
    bool expenseCategoryExists(const QString& catec, bool analyticOnly) override;
    QString expenseCategoryCondition(const QString& catec, const QString& subElement) override;
    QString pandemicAndAmendmentCondition(const QString& first, const QString& second,
                                          BudgetLinkList* list, int kind) override;
    QString groupedBudgetLinkCondition(const QString& first, const QString& second,
                                       BudgetLinkList* list, int kind) override;
    QString budgetLinkCondition(const QString& first, const QString& second, BudgetLinkList* list,
                                BudgetLinkKind kind) override;
    int openUnits(int month) override;
    int sourceComplementCode(const QString& source) override;
    int planCode(const QString& conta) override;
    fb::ResultSet expenseCategories() override;
    int revenueCodeClass(const QString& codre) override;
    bool usesStateChartFrom2022() const override;

    bool PCASPAtivo() const { return FPCASPAtivo; }
    // The expression giving a posting's resource source (MG only; empty elsewhere).
    QString FiltroFonte() const { return FFiltroFonte; }

private:
    QString entityClause() const;
    void resolveTableStates();

    std::shared_ptr<IPCASPDataAccess> FDataAccess;
    bool FPCASPAtivo = false;
    QString FExercicio;
    int FDB;
    // The standard category rows, read on first use.
    std::optional<fb::ResultSet> CdsNMSC;
    QString FEstado;
    QString FFiltroFonte;
    bool FUtilizaPcasp = false;
    bool FUtilizaPlanoPadrao = false;
    bool FCunsultaUtilizaPcasp = true;
    QString F_UF_RECEITA;
    QString F_UF_DESPESA;
    QString F_UF_PLANO;
    int m_ano = 0;
};

} // namespace qarvel::pcasp
