#pragma once

#include "data/firebird/ResultSet.h"
#include "pcasp/BudgetLink.h"
#include "pcasp/TPCASPDespesaResult.h"
#include "pcasp/TPCASPReceitaResult.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace qarvel::pcasp {

// The chart-of-accounts rules of one entity's state and exercise year: which state's tables
// apply, whether the entity keeps its books in PCASP, and classifications of the accounting
// database as SQL conditions and column lists. Shared through std::shared_ptr.
//
// Operations marked "not available" belong to the interface so that it keeps its shape, but
// nothing in this program asks for them; they raise an error saying so.
class IPCASP {
public:
    virtual ~IPCASP() = default;

    // Debit and credit accounts of a commitment for an economic category (not available).
    virtual std::shared_ptr<IPCASPDespesaResult> expenseAccounts(const QString& catec) = 0;
    // Balance-sheet accounts of a revenue code (not available).
    virtual std::shared_ptr<IPCASPReceitaResult> revenueAccounts(const QString& codre) = 0;
    // The exercise is a PCASP year for this entity.
    virtual bool usesPcasp() = 0;
    // A PCASP year and a state with long sub-elements (PR, TO, RO, MT, AL, RS, PA).
    virtual bool usesPcaspWithStateDetail() = 0;
    // The standard chart applies instead of a state chart.
    virtual bool usesStandardChart() const = 0;
    // The states whose revenue table, expense table and chart apply.
    virtual QString revenueState() const = 0;
    virtual QString expenseState() const = 0;
    virtual QString chartState() const = 0;
    // The rules of 2018 onwards (revenue codes with a split second level).
    virtual bool newRules() const = 0;
    // Levels of the revenue code (7 to 11) and its edit mask.
    virtual int revenueCodeLevels() const = 0;
    virtual QString revenueCodeMask() const = 0;
    // Edit mask of the expense code.
    virtual QString expenseCodeMask() const = 0;
    // Digits of a state's default expense sub-element (8, 6, 4 or 2).
    virtual int defaultSubElementDigits(const QString& estado) const = 0;
    // The account that follows `conta` among the counterpart accounts of the previous year
    // when `conta` is not a debit account; empty otherwise.
    virtual QString counterpartAccount(const QString& conta) = 0;
    // Balance-matrix information columns of an account class: form "A" (names, a QStringList),
    // "S" (select list) or "G" (grouping concatenation).
    virtual QVariant balanceMatrixColumns(int accountClass, const QString& form) const = 0;
    // Balance-matrix columns and joins by year (not available).
    virtual QVariant balanceMatrixColumnsByYear(int accountClass, const QString& form) = 0;
    virtual QVariant balanceMatrixJoinsByYear(int accountClass) = 0;
    // Rows of an auxiliary file kept in the database (not available).
    virtual QStringList auxiliaryFile(const QString& codigo) = 0;
    // Condition selecting the entity's own (unearmarked) resources on a table alias; empty
    // for states without a rule.
    virtual QString ownResourcesCondition(const QString& alias) const = 0;
    // Whether an expense category code exists in the standard table of the year: as an
    // analytic row only, or as a synthetic or analytic one.
    virtual bool expenseCategoryExists(const QString& catec, bool analyticOnly) = 0;
    // Condition on TABCATEC.CATEC for a category code and sub-element (not available).
    virtual QString expenseCategoryCondition(const QString& catec, const QString& subElement) = 0;
    // Budget-link conditions over the pandemic and amendment kinds and over grouped kinds
    // (not available).
    virtual QString pandemicAndAmendmentCondition(const QString& first, const QString& second,
                                                  BudgetLinkList* list, int kind) = 0;
    virtual QString groupedBudgetLinkCondition(const QString& first, const QString& second,
                                               BudgetLinkList* list, int kind) = 0;
    // The budget-link condition of a kind over an allotment alias and, when given, a
    // commitment alias (see BudgetLinkConditions).
    virtual QString budgetLinkCondition(const QString& first, const QString& second,
                                        BudgetLinkList* list, BudgetLinkKind kind) = 0;
    // Units open for daily postings and cash lookups by month (not available).
    virtual int openUnits(int month) = 0;
    // Balance-matrix complement codes of a resource source and of an account (not available).
    virtual int sourceComplementCode(const QString& source) = 0;
    virtual int planCode(const QString& conta) = 0;
    // The standard expense categories of the year: CATEC, DESCRICAO, TIPO.
    virtual fb::ResultSet expenseCategories() = 0;
    // Class of a revenue code by its first digits (not available).
    virtual int revenueCodeClass(const QString& codre) = 0;
    // From 2022, the chart state is one of those that follow their own chart.
    virtual bool usesStateChartFrom2022() const = 0;
};

} // namespace qarvel::pcasp
