/*
 * Implements the chart-of-accounts rules for one state and year over an IPCASPDataAccess. The
 * constructor validates the year, reads the entity register (the PCASP flag and, for MG, the
 * source expression) and resolves which states' revenue, expense and chart tables apply. Most
 * rules are then computed from the state, the year and those resolved states. usesPcasp and
 * expenseCategoryExists query the chart database on first use and keep the result. Budget-link
 * conditions and balance-matrix columns go to BudgetLinkConditions and BalanceMatrixColumns, and
 * the unavailable operations throw through notAvailable.
 */
#include "pcasp/TPCASP.h"

#include "data/SqlText.h"
#include "data/error/Errors.h"
#include "pcasp/BalanceMatrixColumns.h"
#include "pcasp/BudgetLinkConditions.h"
#include "pcasp/TPCASPUF.h"

#include <QRegularExpression>

namespace qarvel::pcasp {

namespace {

// Whole-token match, because the list is split on single spaces, so "M" does not match "MT".
bool isOneOf(const QString& value, const char* list) {
    return QString::fromLatin1(list).split(u' ').contains(value);
}

// Always throws, which is why the unavailable overrides below end without a return statement.
[[noreturn]] void notAvailable(const char* operation) {
    throw data::AppError(data::AppError::Kind::Other,
                         QStringLiteral("A operação do plano de contas \"%1\" não está "
                                        "disponível nesta versão do QARVEL.")
                             .arg(QString::fromUtf8(operation)));
}

// Column and source codes of the entity's own resources, by state.
struct OwnResources {
    const char* states;
    const char* column;
    const char* codes;
};

// Searched in order by ownResourcesCondition. The first row listing the state supplies the column
// and the codes of an IN list compared after a cast to INTEGER, so "0,01" compares as 0 and 1.
const OwnResources kOwnResources[] = {
    {"BA", "FONCODIGO", "0,01"},      {"CE", "FONCODIGO", "1"},
    {"MT MS", "FONCODIGO", "0,1"},    {"PA", "FONGRUPO", "1,3"},
    {"PI RR", "FONGRUPO", "1,901"},   {"SP", "FONGRUPO", "1,4,91,94"},
    {"RS", "FONCODIGO", "0001,0020"}, {"MG", "VINGRUPO", "000,001"},
    {"AM", "FONCODIGO", "010"},       {"AP MA RO", "FONCODIGO", "00,01"},
    {"RN", "FONCODIGO", "00,000"},    {"PB", "FONCODIGO", "00,001,111"},
    {"RJ", "FONCODIGO", "0,00,11"},   {"TO", "FONCODIGO", "00"},
};

} // namespace

TPCASP::TPCASP(const QString& Estado, const QString& Exercicio,
               std::shared_ptr<IPCASPDataAccess> DataAccess, int DB)
    : FDataAccess(std::move(DataAccess)), FExercicio(Exercicio), FDB(DB), FEstado(Estado) {
    // The year must be exactly four digits before toInt, so m_ano never holds the 0 of a failed
    // conversion.
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    if (!fourDigits.match(FExercicio).hasMatch())
        throw data::AppError(data::AppError::Kind::Other,
                             QStringLiteral("O exercício \"") + FExercicio +
                                 QStringLiteral("\" não é um ano válido para o plano de contas."));
    m_ano = FExercicio.toInt();

    // Without a DB number the register queries carry no WHERE, so construction is refused when
    // cadcli counts more than one CGC.
    if (FDB < 0) {
        const fb::ResultSet count =
            FDataAccess->openVORN(QStringLiteral("select count(CGC) from cadcli "));
        if (!count.isEmpty() && count.rows[0][0].toInteger().value_or(0) > 1)
            throw data::AppError(
                data::AppError::Kind::Other,
                QStringLiteral("Necessário informar o DB no construtor da classe “TPCASP” do "
                               "Projeto!"));
    }
    // Reads the first row only. Any PCASP value other than "S" counts as not active.
    FPCASPAtivo =
        FDataAccess->openVORN(QStringLiteral("select pcasp from cadcli ") + entityClause())
            .value(0, QStringLiteral("PCASP"))
            .toString() == QLatin1String("S");

    // For MG the source expression depends on the entity and the year. One entity up to 2017
    // concatenates group and code, years after 2022 prefix the usage indicator, and the rest take
    // the second digit of the code padded to 2 and the last two of the grouping padded to 3.
    if (FEstado == QLatin1String("MG")) {
        const QString cnpj =
            FDataAccess->openVORN(QStringLiteral("select cgc from cadcli ") + entityClause())
                .value(0, QStringLiteral("CGC"))
                .toString();
        if (cnpj == QLatin1String("21401757/0001-67") && m_ano <= 2017)
            FFiltroFonte = QStringLiteral(" CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo ");
        else if (m_ano > 2022)
            FFiltroFonte =
                QStringLiteral(" CONDIA_TCE.fonINDUSO||CONDIA_TCE.fonGRUPO||CONDIA_TCE.foncodigo ");
        else
            FFiltroFonte = QStringLiteral(
                "SUBSTRING(LPAD(nullif(CONDIA_TCE.foncodigo, ''), 2, '0') from 2 for 1) || "
                "SUBSTRING(LPAD(nullif(CONDIA_TCE.vingrupo, ''), 3, '0') from 2 for 2)");
    }
    // Needs m_ano and FEstado already set, so it runs last.
    resolveTableStates();
}

// Empty for a negative DB, otherwise a clause with the spaces needed to append it after the table
// name: DB 3 gives "  WHERE DB = 3 ".
QString TPCASP::entityClause() const {
    if (FDB < 0)
        return QString();
    return QStringLiteral("  WHERE DB = ") + QString::number(FDB) + u' ';
}

void TPCASP::resolveTableStates() {
    // One row holding the state's three flags, with the state quoted into the literal by sqlQuote.
    const fb::ResultSet flags = FDataAccess->openPCASP(
        QStringLiteral("select UTILIZA_RECEITA_PADRAO,UTILIZA_DESPESA_PADRAO,UTILIZA_PLANO_PADRAO "
                       "from ESTADOS_PCASP where uf = ") +
        data::sqlQuote(FEstado));
    // MA follows the standard tables until 2019; a few states did so before 2014; the
    // others as the state table says. A state missing from it keeps its own tables.
    auto standard = [&](const char* earlyStates, const char* column) {
        if (FEstado == QLatin1String("MA"))
            return m_ano < 2020;
        if (isOneOf(FEstado, earlyStates) && m_ano < 2014)
            return true;
        return flags.value(0, QLatin1String(column)).toString() == QLatin1String("S");
    };
    const QString sp = QStringLiteral("SP");
    // A standard table means SP's rows are read in place of the entity's own state.
    F_UF_RECEITA = standard("RR PI PB", "UTILIZA_RECEITA_PADRAO") ? sp : FEstado;
    F_UF_DESPESA = standard("RR PI PB", "UTILIZA_DESPESA_PADRAO") ? sp : FEstado;
    // The chart's early list also holds PE. So PE in 2013 takes the standard chart, while its
    // revenue and expense tables follow the state table's flags.
    FUtilizaPlanoPadrao = standard("RR PI PB PE", "UTILIZA_PLANO_PADRAO");
    F_UF_PLANO = FUtilizaPlanoPadrao ? sp : FEstado;
}

std::shared_ptr<IPCASPDespesaResult> TPCASP::expenseAccounts(const QString&) {
    notAvailable("contas da despesa por categoria econômica");
}

std::shared_ptr<IPCASPReceitaResult> TPCASP::revenueAccounts(const QString&) {
    notAvailable("contas da receita por código");
}

bool TPCASP::usesPcasp() {
    // Computed once: the flag starts true and is cleared after the first call, so later calls
    // return the kept result without a query.
    if (FCunsultaUtilizaPcasp) {
        // PA in 2014 counts as PCASP when the register flag is set, with no look at the state
        // table. Otherwise, including PA 2014 with the flag off, the state's first year decides.
        if (FExercicio == QLatin1String("2014") && FEstado == QLatin1String("PA") && FPCASPAtivo) {
            FUtilizaPcasp = true;
        } else {
            const QString first =
                FDataAccess
                    ->openPCASP(
                        QStringLiteral("select exerc_inicial from ESTADOS_PCASP where uf = ") +
                        data::sqlQuote(FEstado))
                    .value(0, QStringLiteral("EXERC_INICIAL"))
                    .toString();
            // Compared as texts: an empty first year precedes every year.
            FUtilizaPcasp = QString::compare(first, FExercicio) <= 0;
        }
        FCunsultaUtilizaPcasp = false;
    }
    return FUtilizaPcasp;
}

bool TPCASP::usesPcaspWithStateDetail() {
    return usesPcasp() && isOneOf(FEstado, "PR TO RO MT AL RS PA");
}

// Every state from 2018 on, except that TO in 2018 still follows the old rules.
bool TPCASP::newRules() const {
    if (m_ano < 2018)
        return false;
    return !(FEstado == QLatin1String("TO") && m_ano == 2018);
}

// Checked in order. MS in 2021 gives 10, while MS in 2019 gives 8 when it keeps its own revenue
// table. An entity reading SP's revenue table reaches 9 only from 2019.
int TPCASP::revenueCodeLevels() const {
    if (newRules()) {
        if (isOneOf(FEstado, "RS MT TO RO PR AL"))
            return 11;
        if (FEstado == QLatin1String("BA") || (FEstado == QLatin1String("MS") && m_ano > 2020))
            return 10;
        if (isOneOf(FEstado, "AC CE PA RN"))
            return 9;
        if (isOneOf(F_UF_RECEITA, "SP ES MA") && m_ano >= 2019)
            return 9;
        return 8;
    }
    if (isOneOf(FEstado, "TO AL"))
        return 11;
    if (isOneOf(FEstado, "RO RS"))
        return 10;
    if (FEstado == QLatin1String("PR"))
        return 9;
    if (isOneOf(FEstado, "MT PA AC"))
        return 8;
    return 7;
}

QString TPCASP::revenueCodeMask() const {
    // From 2018 the second level splits into two one-digit levels.
    static const char* const split[] = {
        "0000\\.00\\.0\\.0\\.00;1;_", "0000\\.00\\.0\\.0\\.00\\.00;1;_",
        "0000\\.00\\.0\\.0\\.00\\.00\\.00;1;_", "0000\\.00\\.0\\.0\\.00\\.00\\.00\\.00;1;_"};
    static const char* const whole[] = {"0000\\.00\\.00\\.00;1;_", "0000\\.00\\.00\\.00\\.00;1;_",
                                        "0000\\.00\\.00\\.00\\.00\\.00;1;_",
                                        "0000\\.00\\.00\\.00\\.00\\.00\\.00;1;_",
                                        "0000\\.00\\.00\\.00\\.00\\.00\\.00\\.00;1;_"};
    // The level picks the mask by index. With the new rules, 8 levels pick split[0] and 11 pick
    // split[3]. Under the old rules, 7 picks whole[0] and 11 picks whole[4], matching the ranges
    // revenueCodeLevels returns in each case.
    const int levels = revenueCodeLevels();
    return QString::fromLatin1(newRules() ? split[levels - 8] : whole[levels - 7]);
}

QString TPCASP::expenseCodeMask() const {
    if (m_ano >= 2019 && m_ano <= 2021)
        return QStringLiteral("9.999.9999;1;");
    return QStringLiteral("9.999;1;");
}

int TPCASP::defaultSubElementDigits(const QString& estado) const {
    return pcasp::defaultSubElementDigits(estado);
}

// Reads the previous year's counterpart rows for the chart state, ordered by GRUPO. Returns the
// CONTA of the row after the first match whose D_C is not "D"; a debit match or no match returns
// empty.
QString TPCASP::counterpartAccount(const QString& conta) {
    const fb::ResultSet rows = FDataAccess->openPCASP(
        QStringLiteral("select GRUPO,CONTA,D_C from GRUPO where EVENTO='8.13-22' AND CONTA LIKE "
                       "'2%' AND ANO=") +
        data::sqlQuote(QString::number(m_ano - 1)) + QStringLiteral(" AND UF = ") +
        data::sqlQuote(F_UF_PLANO) + QStringLiteral(" ORDER BY GRUPO"));
    for (std::size_t i = 0; i < rows.rows.size(); ++i) {
        if (rows.value(i, QStringLiteral("CONTA")).toString() != conta)
            continue;
        if (rows.value(i, QStringLiteral("D_C")).toString() == QLatin1String("D"))
            return QString();
        return rows.value(i + 1, QStringLiteral("CONTA")).toString();
    }
    return QString();
}

QVariant TPCASP::balanceMatrixColumns(int accountClass, const QString& form) const {
    return BalanceMatrixColumns::columns(F_UF_PLANO, m_ano, accountClass, form);
}

QVariant TPCASP::balanceMatrixColumnsByYear(int, const QString&) {
    notAvailable("colunas da matriz de saldos contábeis por ano");
}

QVariant TPCASP::balanceMatrixJoinsByYear(int) {
    notAvailable("ligações da matriz de saldos contábeis por ano");
}

QStringList TPCASP::auxiliaryFile(const QString&) {
    notAvailable("arquivo auxiliar");
}

QString TPCASP::ownResourcesCondition(const QString& alias) const {
    // The alias is checked as an identifier before it is pasted into the SQL text.
    if (!data::isSqlIdentifier(alias))
        throw data::AppError(data::AppError::Kind::Other,
                             QStringLiteral("Apelido de tabela inválido: \"") + alias +
                                 QStringLiteral("\"."));
    // GO has a two-part rule of its own. Every other state takes the first kOwnResources row
    // naming it, and a state in no row gets an empty condition.
    if (FEstado == QLatin1String("GO"))
        return QStringLiteral(" ((CAST(") + alias +
               QStringLiteral(".FONCODIGO AS INTEGER) IN (0,5,16,17,89)) OR ") +
               QStringLiteral(" (CAST(") + alias +
               QStringLiteral(".FONCODIGO AS INTEGER) IN (90,91,92,93) AND ") + alias +
               QStringLiteral(".VINGRUPO IN ('024','028','032'))) ");
    // Example: alias "C" for PA gives " ( CAST(C.FONGRUPO AS INTEGER) IN (1,3) ) ".
    for (const OwnResources& rule : kOwnResources) {
        if (isOneOf(FEstado, rule.states))
            return QStringLiteral(" ( CAST(") + alias + u'.' + QLatin1String(rule.column) +
                   QStringLiteral(" AS INTEGER) IN (") + QLatin1String(rule.codes) +
                   QStringLiteral(") ) ");
    }
    return QString();
}

bool TPCASP::expenseCategoryExists(const QString& catec, bool analyticOnly) {
    // The year's rows with UF 'ZZ' are read on the first call and kept for later ones; the
    // engine's year never changes after construction.
    if (!CdsNMSC)
        CdsNMSC = FDataAccess->openPCASP(
            QStringLiteral("select categoria c, grupo g, modalidade m, elemento e, desdobro d, "
                           "tipo from tabcatec where uf = 'ZZ' and ano = ") +
            data::sqlQuote(FExercicio) + u' ');
    QString digits = catec;
    // With the dots removed, the code is sliced by position into widths 1, 1, 2, 2 and 2, so
    // "3.1.90.11.01" gives 3, 1, 90, 11 and 01. A shorter code leaves empty parts, which match
    // only empty columns.
    digits.remove(u'.');
    const QString parts[] = {digits.mid(0, 1), digits.mid(1, 1), digits.mid(2, 2), digits.mid(4, 2),
                             digits.mid(6, 2)};
    const char* columns[] = {"C", "G", "M", "E", "D"};
    for (std::size_t row = 0; row < CdsNMSC->rows.size(); ++row) {
        bool same = true;
        for (int i = 0; i < 5 && same; ++i)
            same = CdsNMSC->value(row, QLatin1String(columns[i])).toString().trimmed() == parts[i];
        const QString tipo = CdsNMSC->value(row, QStringLiteral("TIPO")).toString();
        // A row matches when all five trimmed parts agree. Analytic rows ("A") count in both
        // modes; synthetic ones ("S") count only when analyticOnly is false.
        if (same && (tipo == QLatin1String("A") || (!analyticOnly && tipo == QLatin1String("S"))))
            return true;
    }
    return false;
}

QString TPCASP::expenseCategoryCondition(const QString&, const QString&) {
    notAvailable("condição da categoria econômica");
}

QString TPCASP::pandemicAndAmendmentCondition(const QString&, const QString&, BudgetLinkList*,
                                              int) {
    notAvailable("filtro de vínculo da pandemia e das emendas parlamentares");
}

QString TPCASP::groupedBudgetLinkCondition(const QString&, const QString&, BudgetLinkList*, int) {
    notAvailable("filtro de vínculo agrupado");
}

QString TPCASP::budgetLinkCondition(const QString& first, const QString& second,
                                    BudgetLinkList* list, BudgetLinkKind kind) {
    // A fresh BudgetLinkConditions is built from the year and state on each call.
    return BudgetLinkConditions(m_ano, FEstado).filter(first, second, list, kind);
}

int TPCASP::openUnits(int) {
    notAvailable("unidades abertas para o diário");
}

int TPCASP::sourceComplementCode(const QString&) {
    notAvailable("complemento da fonte de recursos");
}

int TPCASP::planCode(const QString&) {
    notAvailable("código do plano na matriz de saldos contábeis");
}

// The same standard rows that expenseCategoryExists reads, queried again on each call and ordered
// by code.
fb::ResultSet TPCASP::expenseCategories() {
    return FDataAccess->openPCASP(
        QStringLiteral("select CATEC, DESCRICAO, TIPO from TABCATEC where UF = 'ZZ' and ANO = ") +
        data::sqlQuote(FExercicio) + QStringLiteral(" order by CATEC"));
}

int TPCASP::revenueCodeClass(const QString&) {
    notAvailable("classe do código da receita");
}

bool TPCASP::usesStateChartFrom2022() const {
    return m_ano >= 2022 &&
           isOneOf(F_UF_PLANO, "AL CE ES GO MA MG MS MT PA PB PI PR RO RR RS SP TO");
}

} // namespace qarvel::pcasp
