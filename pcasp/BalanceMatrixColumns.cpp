/*
 * Builds the balance matrix's information columns, which follow the fixed unit (UG) and account
 * (BALCO), in one of three text forms. Each Column carries its name, its select-list expression
 * and its grouping expression; small factories build the usual shapes and operator+ concatenates
 * lists in order. columns picks the list: states outside hasStateTable get only ISF, RO from 2021
 * gets roColumns by account class, and any other listed state or year throws. render then turns
 * the chosen list into a name list, a select list or a grouping concatenation.
 */
#include "pcasp/BalanceMatrixColumns.h"

#include "data/error/Errors.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace qarvel::pcasp {

namespace {

struct Column {
    QString name;       // as form "A" names it
    QString expression; // as the select list reads it
    QString grouping;   // as the grouping concatenation reads it
};

// The posting's ISF, falling back to the account's IDENTIFICADOR_SUP_FINAN when null; only the
// select form carries the AS ISF alias, the grouping form uses the bare COALESCE.
Column isf() {
    const QString coalesce =
        QStringLiteral("COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)");
    return {QStringLiteral("ISF"), coalesce + QStringLiteral(" AS ISF"), coalesce};
}

Column posting(const char* name) {
    const QString expression = QStringLiteral("CONDIA_TCE.") + QLatin1String(name);
    return {QLatin1String(name), expression, expression};
}

// Example: renamed("ANO_CONV", "ANO_CONVENIO_TCE") gives name ANO_CONVENIO_TCE, select
// CONDIA_TCE.ANO_CONV AS ANO_CONVENIO_TCE and grouping CONDIA_TCE.ANO_CONV.
Column renamed(const char* name, const char* alias) {
    const QString expression = QStringLiteral("CONDIA_TCE.") + QLatin1String(name);
    return {QLatin1String(alias), expression + QStringLiteral(" AS ") + QLatin1String(alias),
            expression};
}

// The four source columns, shared by classes 1, 2, 3, 5 and 8.
std::vector<Column> sources() {
    return {posting("FONINDUSO"), posting("FONGRUPO"), posting("FONCODIGO"), posting("FONRO")};
}

// Takes the left list by value, appends the right one and returns it, so chains such as {isf()} +
// sources() keep their written order.
std::vector<Column> operator+(std::vector<Column> a, const std::vector<Column>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// RO from 2021: the columns after the unit and the account, by class.
std::optional<std::vector<Column>> roColumns(int accountClass) {
    // Classes 9, 13 and 15 give an empty list, rendered as UG and BALCO alone; a class outside 0
    // to 17 gives nullopt, which columns turns into an invalid QVariant.
    switch (accountClass) {
    case 0:
        return std::vector<Column>{isf()};
    case 1:
        return std::vector<Column>{isf()} + sources() + std::vector<Column>{posting("CODRE")};
    case 2:
        return std::vector<Column>{isf()} + sources();
    case 3:
        return std::vector<Column>{posting("CODLO"), isf(), posting("CDCATEC"),
                                   posting("CDPROJATIV")} +
               sources();
    case 4:
        return std::vector<Column>{posting("DESALD")};
    case 5:
        return std::vector<Column>{posting("BANCO"), posting("AGENCIA"), posting("CONTA")} +
               sources();
    case 6:
        return std::vector<Column>{posting("FORN_TIPO"), posting("FORN_IDENT")};
    case 7:
        return std::vector<Column>{posting("NDOC"), posting("ANO_DOC")};
    case 8:
        return std::vector<Column>{isf()} + sources() + std::vector<Column>{posting("TIPO_MOV")};
    case 9:
    case 13:
    case 15:
        return std::vector<Column>{};
    case 10:
    case 11:
        return std::vector<Column>{posting("DIVIDA")};
    case 12:
        return std::vector<Column>{posting("ATO_DATA"), posting("NUMEROATO"), posting("FORN_TIPO"),
                                   posting("FORN_IDENT")};
    case 14:
        return std::vector<Column>{
            posting("CONTRATO"),  renamed("ANO_CONTRATO", "ANO_CONTRATO_TCE"),
            posting("CONVENIO"),  renamed("ANO_CONV", "ANO_CONVENIO_TCE"),
            posting("FORN_TIPO"), posting("FORN_IDENT")};
    case 16:
        return std::vector<Column>{posting("ANO_DOC"), posting("FORN_TIPO"), posting("FORN_IDENT")};
    case 17:
        return std::vector<Column>{posting("CDPROJATIV")};
    default:
        return std::nullopt;
    }
}

// "A" gives a QStringList, "S" a comma-separated QString ending in a space, "G" a ||-joined
// QString only when `grouping` is set; any other form gives an invalid QVariant. Example: RO class
// 4 in form "S" gives "CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.DESALD ".
QVariant render(const std::vector<Column>& columns, const QString& form, bool grouping) {
    if (form == QLatin1String("A")) {
        QStringList names{QStringLiteral("UG"), QStringLiteral("BALCO")};
        for (const Column& c : columns)
            names << c.name;
        return names;
    }
    if (form == QLatin1String("S")) {
        QString list = QStringLiteral("CONDIA_TCE.UG,CONDIA_TCE.BALCO");
        for (const Column& c : columns)
            list += QStringLiteral(", ") + c.expression;
        return QString(list + u' ');
    }
    // RO tables are rendered with grouping off, so form "G" yields an invalid QVariant for them.
    if (form == QLatin1String("G") && grouping) {
        QString text = QStringLiteral("CONDIA_TCE.UG||CONDIA_TCE.BALCO");
        for (const Column& c : columns)
            text += QStringLiteral("||") + c.grouping;
        return text;
    }
    return QVariant();
}

[[noreturn]] void notAvailable(const QString& chartState, int exercicio) {
    throw data::AppError(data::AppError::Kind::Other,
                         QStringLiteral("As colunas da matriz de saldos contábeis do plano de "
                                        "contas de %1 para o exercício %2 não estão disponíveis "
                                        "nesta versão do QARVEL.")
                             .arg(chartState)
                             .arg(exercicio));
}

} // namespace

bool BalanceMatrixColumns::hasStateTable(const QString& chartState) {
    // Fifteen state codes split from one space-separated string, built once on first call.
    static const QStringList states =
        QStringLiteral("AC AM BA MT MG PA PB PR PE PI RO RR SE SP GO").split(u' ');
    return states.contains(chartState);
}

QVariant BalanceMatrixColumns::columns(const QString& chartState, int exercicio, int accountClass,
                                       const QString& form) {
    // States outside the list share the default ISF table in all three forms, whatever the year or
    // class.
    if (!hasStateTable(chartState))
        return render({isf()}, form, true);
    // A listed state other than RO, or RO before 2021, always throws here.
    if (chartState != QLatin1String("RO") || exercicio < 2021)
        notAvailable(chartState, exercicio);
    const std::optional<std::vector<Column>> columns = roColumns(accountClass);
    return columns ? render(*columns, form, false) : QVariant();
}

} // namespace qarvel::pcasp
