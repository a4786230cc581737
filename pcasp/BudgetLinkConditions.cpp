/*
 * Builds SQL budget-link conditions by joining text. condition checks the aliases, sends COVID-19
 * to covid, and otherwise asks kindTests for a row test and a source test on the allotment row,
 * then again on a carried-over commitment row when a second alias is given. Each kind's tests
 * depend on the period its exercise year falls in. filter wraps condition for one kind, ORs the
 * conditions of the ticked kinds of a BudgetLinkList, or fills that list. Row writes column
 * references for either alias.
 */
#include "pcasp/BudgetLinkConditions.h"

#include "data/SqlText.h"
#include "data/error/Errors.h"

#include <QStringList>

#include <initializer_list>
#include <utility>

namespace qarvel::pcasp {

namespace {

// The rules changed in 2020, 2021 and 2022.
enum class Period { Before2020, Y2020, Y2021, From2022 };

// Example: 2019 gives Before2020, 2021 gives Y2021, 2025 gives From2022.
Period periodOf(int exercicio) {
    if (exercicio < 2020)
        return Period::Before2020;
    if (exercicio == 2020)
        return Period::Y2020;
    if (exercicio == 2021)
        return Period::Y2021;
    return Period::From2022;
}

enum class Stage { Creche, PreSchool, Primary };

// One row source of a condition: the allotment (program in CFPRO) or the carried-over
// commitment (program in CFPRO_ANT, the code it was committed under).
struct Row {
    QString alias;
    bool carried;

    QString col(const char* name) const { return alias + u'.' + QLatin1String(name); }
    QString program() const { return col(carried ? "CFPRO_ANT" : "CFPRO"); }
    QString fonte() const { return col("FONTE_STN"); }
    // A null complement reads as 0, so tests such as "= 0" also take rows without one.
    QString complement() const { return QStringLiteral("COALESCE(") + col("COMPFR_STN") + ",0)"; }
    // True when the MSC type is null, empty or 'N'.
    QString noMsc() const {
        return QStringLiteral("COALESCE(") + col("TIPO_MSC") + ",'') IN ('','N')";
    }
    // Function and sub-function: the allotment's columns, or read off the commitment's code.
    QString function() const {
        // A carried row reads the function and sub-function off the program code: for a code
        // starting "12.361", characters 1-2 give "12" and characters 4-6 give "361".
        return carried ? QStringLiteral("SUBSTRING(") + program() + " FROM 1 FOR 2)"
                       : col("FUNCAO");
    }
    QString subfunction() const {
        return carried ? QStringLiteral("SUBSTRING(") + program() + " FROM 4 FOR 3)"
                       : col("SUBFUNCAO");
    }
};

// Example: likeAny("D.FONTE_STN", {"_.112%", "_.114%"}) gives "D.FONTE_STN LIKE '_.112%' OR
// D.FONTE_STN LIKE '_.114%'", with no parentheses, so callers wrap it where it meets an AND.
QString likeAny(const QString& column, std::initializer_list<const char*> patterns) {
    QStringList terms;
    for (const char* pattern : patterns)
        terms << column + " LIKE '" + QLatin1String(pattern) + u'\'';
    return terms.join(QStringLiteral(" OR "));
}

// Primary takes programs 12.361 and 12.366 at any stage, and 12.367, 12.368 and 12.122 only with
// TIPO_VORN 'EF'; Creche and PreSchool take 12.365, 12.367, 12.368 and 12.122 with TIPO_VORN 'CR'
// or 'PE'.
QString stageTest(const Row& x, Stage stage) {
    const QString p = x.program();
    if (stage == Stage::Primary)
        return u'(' + p + " LIKE '12.361%' OR " + p + " LIKE '12.366%' OR ((" + p +
               " LIKE '12.367%' or " + p + " LIKE '12.368%' or " + p + " LIKE '12.122%') AND (" +
               x.col("TIPO_VORN") + " = 'EF')))";
    return u'(' + p + " LIKE '12.365%' OR " + p + " LIKE '12.367%' or " + p +
           " LIKE '12.368%' or " + p + " LIKE '12.122%') AND (" + x.col("TIPO_VORN") + " IN ('" +
           (stage == Stage::Creche ? "CR" : "PE") + "'))";
}

// Before 2020 any first digit of source 111 passes, in 2020 and 2021 only 1.111; both also take
// source 001 flagged 'ED'. From 2022 the test is source 500 with complement 1001.
QString ownEducationSource(const Row& x, Period period) {
    const QString f = x.fonte();
    const QString flagged = u'(' + f + " LIKE '_.001%' AND " + x.col("TIPO_MSC") + " = 'ED')";
    switch (period) {
    case Period::Before2020:
        return f + " LIKE '_.111%' OR " + flagged;
    case Period::Y2020:
    case Period::Y2021:
        return f + " LIKE '1.111%' OR " + flagged;
    case Period::From2022:
        break;
    }
    return u'(' + f + " LIKE '_.500%') AND " + x.complement() + " = 1001";
}

// From 2022 every fund kind reads source 54x and splits on the complement: professionals 1070,
// primary others anything but 1070, creche and pre-school others 0. Earlier years split on source
// lists by role, and 2021 adds the 118/119 and 129 codes.
QString fundSource(const Row& x, Period period, bool professionals, bool primaryOthers) {
    const QString f = x.fonte();
    if (period == Period::From2022)
        return u'(' + f + " LIKE '_.54%') AND " + x.complement() +
               (professionals   ? " = 1070"
                : primaryOthers ? " <> 1070"
                                : " = 0");
    QString text = professionals ? likeAny(f, {"_.112%", "_.114%", "_.116.0060%", "_.117.0060%"})
                                 : likeAny(f, {"_.113%", "_.115%", "_.116.0040%", "_.117.0040%"});
    if (period == Period::Y2021)
        text += QStringLiteral(" OR ") + (professionals ? likeAny(f, {"_.118%", "_.129.0060%"})
                                                        : likeAny(f, {"_.119%", "_.129.0040%"}));
    return text;
}

// Before 2020 the classic list alone; 2020 adds own sources outside the education sub-functions;
// from 2021 a sub-function and stage selector is ANDed with the sources of the year, classic plus
// unflagged 001 in 2021, the 55x to 59x list or 500 with complement 0 from 2022.
QString educationEarmarkedSource(const Row& x, Period period) {
    const QString f = x.fonte();
    const QString sub = x.subfunction();
    const QString classic = likeAny(f, {"_.120%", "_.121%", "_.122%", "_.123%", "_.124%", "_.125%",
                                        "_.130%", "_.140%", "_.150%", "_.190%"});
    if (period == Period::Before2020)
        return classic;
    if (period == Period::Y2020)
        return classic + " OR (" + sub + " NOT IN ('361','365','366','367','368','122') AND (" + f +
               " LIKE '1.111%' OR (" + f + " LIKE '1.001%' AND " + x.col("TIPO_MSC") + " = 'ED')))";
    const QString stage = x.col("TIPO_VORN");
    const QString selector = u'(' + sub + " IN ('365','367','368','122','306') AND " + stage +
                             " IN ('CR','PE','EF')) OR " + sub + " IN ('362','363','364') OR (" +
                             sub + " IN ('122','306') AND " + stage + " IN ('EM','ES','EP'))";
    const QString sources =
        period == Period::Y2021
            ? classic + " OR (" + f + " LIKE '_.001%' AND " + x.noMsc() + u')'
            : likeAny(f, {"_.550%", "_.551%", "_.552%", "_.553%", "_.569%", "_.570%", "_.571%",
                          "_.572%", "_.573%", "_.574%", "_.575%", "_.576%", "_.599%"}) +
                  " OR (" + f + " LIKE '_.500%' AND " + x.complement() + " = 0)";
    return u'(' + selector + ") AND (" + sources + u')';
}

// Own-resource health: source 211 or source 001 flagged 'SD', with any first digit before 2020 and
// first digit 1 in 2020 and 2021; from 2022 source 1.500 with complement 1002.
QString healthOwnSource(const Row& x, Period period) {
    const QString f = x.fonte();
    const QString msc = x.col("TIPO_MSC");
    switch (period) {
    case Period::Before2020:
        return f + " LIKE '_.211%' OR (" + f + " LIKE '_.001%' AND " + msc + " = 'SD')";
    case Period::Y2020:
    case Period::Y2021:
        return f + " LIKE '1.211%' OR (" + f + " LIKE '1.001%' AND " + msc + " = 'SD')";
    case Period::From2022:
        break;
    }
    return u'(' + f + " LIKE '1.500%') AND " + x.complement() + " = 1002";
}

// From 2022 a list of 6xx codes and 707, plus source 500 with complement 0 and 2.500 with
// complement 1002; earlier years start from the 2xx list, and from 2020 also take unflagged 001,
// 2.211, 2.001 flagged 'SD' and, on the allotment, 560.
QString healthEarmarkedSource(const Row& x, Period period) {
    const QString f = x.fonte();
    if (period == Period::From2022)
        return likeAny(f, {"_.600%", "_.601%", "_.602%", "_.603%", "_.621%", "_.622%", "_.631%",
                           "_.632%", "_.633%", "_.634%", "_.635%", "_.636%", "_.659%", "_.707%"}) +
               " OR (" + f + " LIKE '_.500%' AND " + x.complement() + " = 0) OR (" + f +
               " LIKE '2.500%' AND " + x.complement() + " = 1002)";
    QString text = likeAny(f, {"_.212%", "_.213%", "_.214%", "_.215%", "_.220%", "_.230%", "_.240%",
                               "_.250%", "_.290%"});
    if (period == Period::Before2020)
        return text;
    text += " OR (" + f + " LIKE '_.001%' AND " + x.noMsc() + ") OR " + f + " LIKE '2.211%'";
    // Source 560 is told apart only on the allotment.
    if (!x.carried)
        text += " OR " + f + " LIKE '_.560%'";
    return text + " OR (" + f + " LIKE '2.001%' AND " + x.col("TIPO_MSC") + " = 'SD')";
}

// From 2022, '_.50_%' takes any source code beginning 50, and 880, both with complement 0;
// earlier, sources 001, 090 and 910 with no MSC flag.
QString notEarmarkedSource(const Row& x, Period period) {
    const QString f = x.fonte();
    if (period == Period::From2022)
        return u'(' + likeAny(f, {"_.50_%", "_.880%"}) + ") AND " + x.complement() + " = 0";
    return u'(' + likeAny(f, {"_.001%", "_.090%", "_.910%"}) + ") AND " + x.noMsc();
}

// The row test (program, stage or function) and the source test of a kind on one row.
std::pair<QString, QString> kindTests(BudgetLinkKind kind, const Row& x, Period period) {
    switch (kind) {
    case BudgetLinkKind::CrecheOwn:
        return {stageTest(x, Stage::Creche), ownEducationSource(x, period)};
    case BudgetLinkKind::PreSchoolOwn:
        return {stageTest(x, Stage::PreSchool), ownEducationSource(x, period)};
    case BudgetLinkKind::PrimaryOwn:
        return {stageTest(x, Stage::Primary), ownEducationSource(x, period)};
    case BudgetLinkKind::EducationEarmarked:
        return {x.function() + " = '12'", educationEarmarkedSource(x, period)};
    case BudgetLinkKind::FundebProfessionalsCreche:
        return {stageTest(x, Stage::Creche), fundSource(x, period, true, false)};
    case BudgetLinkKind::FundebProfessionalsPreSchool:
        return {stageTest(x, Stage::PreSchool), fundSource(x, period, true, false)};
    case BudgetLinkKind::FundebProfessionalsPrimary:
        return {stageTest(x, Stage::Primary), fundSource(x, period, true, false)};
    case BudgetLinkKind::FundebOthersCreche:
        return {stageTest(x, Stage::Creche), fundSource(x, period, false, false)};
    case BudgetLinkKind::FundebOthersPreSchool:
        return {stageTest(x, Stage::PreSchool), fundSource(x, period, false, false)};
    case BudgetLinkKind::FundebOthersPrimary:
        return {stageTest(x, Stage::Primary), fundSource(x, period, false, true)};
    case BudgetLinkKind::HealthOwn:
    case BudgetLinkKind::HealthEarmarked: {
        // A carried row tests the program code's prefix 10 instead of FUNCAO.
        const QString function =
            x.carried ? x.program() + " LIKE '10%'" : x.col("FUNCAO") + " = '10'";
        return {function, kind == BudgetLinkKind::HealthOwn ? healthOwnSource(x, period)
                                                            : healthEarmarkedSource(x, period)};
    }
    case BudgetLinkKind::NotEarmarked:
    case BudgetLinkKind::AmendmentIndividual:
    case BudgetLinkKind::AmendmentBench: {
        // On a carried row these kinds have an empty row test, which condition then leaves out of
        // the carried part's head.
        const QString function = x.carried ? QString() : x.col("FUNCAO") + " IS NOT NULL";
        if (kind == BudgetLinkKind::NotEarmarked)
            return {function, notEarmarkedSource(x, period)};
        // The amendments test the complement against the text '3110' (individual) or '3120'
        // (bench), with no source test.
        return {function,
                x.col("COMPFR_STN") +
                    (kind == BudgetLinkKind::AmendmentIndividual ? " = '3110'" : " = '3120'")};
    }
    default:
        break;
    }
    throw data::AppError(data::AppError::Kind::Other,
                         QStringLiteral("Tipo de vínculo desconhecido: %1.").arg(int(kind)));
}

// Aliases are pasted into SQL text, so any alias data::isSqlIdentifier rejects throws here.
void checkAlias(const QString& alias) {
    if (!data::isSqlIdentifier(alias))
        throw data::AppError(data::AppError::Kind::Other,
                             QStringLiteral("Apelido de tabela inválido no filtro de vínculo: \"") +
                                 alias + QStringLiteral("\"."));
}

// CheckList ticks by position, CheckBoxes by tag, Kinds by value; a kind without a name is
// dropped, and a repeated kind stays repeated.
std::vector<int> tickedKinds(const BudgetLinkList& list) {
    std::vector<int> kinds;
    auto add = [&kinds](int kind) {
        if (!budgetLinkName(kind).isEmpty())
            kinds.push_back(kind);
    };
    switch (list.shape) {
    case BudgetLinkList::Shape::CheckList:
        for (std::size_t i = 0; i < list.entries.size(); ++i) {
            if (list.entries[i].checked)
                add(int(i));
        }
        break;
    case BudgetLinkList::Shape::CheckBoxes:
        for (const BudgetLinkList::Entry& box : list.entries) {
            if (box.checked)
                add(box.tag);
        }
        break;
    case BudgetLinkList::Shape::Kinds:
        for (int kind : list.kinds)
            add(kind);
        break;
    }
    return kinds;
}

// Clears both vectors, then adds kinds 0 to 15 in order: plain numbers for Kinds, or unticked
// entries captioned with the name and tagged with the kind.
void fill(BudgetLinkList& list) {
    list.entries.clear();
    list.kinds.clear();
    for (int kind = 0; kind < kNamedBudgetLinkKinds; ++kind) {
        if (list.shape == BudgetLinkList::Shape::Kinds)
            list.kinds.push_back(kind);
        else
            list.entries.push_back({budgetLinkName(kind), kind, false});
    }
}

} // namespace

BudgetLinkConditions::BudgetLinkConditions(int exercicio, QString estado)
    : m_exercicio(exercicio), m_estado(std::move(estado)) {}

QString BudgetLinkConditions::filter(const QString& first, const QString& second,
                                     BudgetLinkList* list, BudgetLinkKind kind) const {
    QString text;
    if (kind == BudgetLinkKind::FillList) {
        if (list)
            fill(*list);
    } else if (kind == BudgetLinkKind::Ticked) {
        QStringList parts;
        if (list) {
            for (int ticked : tickedKinds(*list))
                parts << condition(BudgetLinkKind(ticked), first, second);
        }
        // With no list or nothing ticked the text stays empty and is returned without parentheses.
        text = parts.join(QStringLiteral(" OR "));
    } else {
        text = condition(kind, first, second);
    }
    return text.isEmpty() ? text : u'(' + text + u')';
}

QString BudgetLinkConditions::condition(BudgetLinkKind kind, const QString& first,
                                        const QString& second) const {
    // The allotment alias is required; the commitment alias is optional but checked when given.
    if (first.isEmpty())
        throw data::AppError(data::AppError::Kind::Other,
                             QStringLiteral("O filtro de vínculo precisa do apelido da tabela de "
                                            "fichas da despesa."));
    checkAlias(first);
    if (!second.isEmpty())
        checkAlias(second);
    if (kind == BudgetLinkKind::Covid19)
        return covid(first, second);

    const Period period = periodOf(m_exercicio);
    const auto [rowTest, source] = kindTests(kind, Row{first, false}, period);
    // Example with kind 13, alias D and no second alias: " ((D.FUNCAO IS NOT NULL) AND (<source>
    // )) ".
    const QString p = QStringLiteral(" ((") + rowTest + ") AND (" + source + " )) ";
    if (second.isEmpty())
        return p;

    const auto [carriedTest, carriedSource] = kindTests(kind, Row{second, true}, period);
    // The carried part takes only allotments on accounts starting 3211, tested on the commitment's
    // own columns.
    QString head = u'(' + first + ".BALCO LIKE '3211%')";
    if (!carriedTest.isEmpty())
        head += " AND " + carriedTest;
    // The allotment part and the carried part are joined by OR; filter adds the outer parentheses.
    return p + " OR " + " ((" + head + ") AND (" + carriedSource + ")) ";
}

QString BudgetLinkConditions::fundAllotmentScope(const QString& first) {
    checkAlias(first);
    // Every stage test reads an education program (12.xxx); the carried-over part starts with
    // the allotment's restos-a-pagar account.
    return u'(' + first + ".CFPRO LIKE '12.%' OR " + first + ".BALCO LIKE '3211%')";
}

QString BudgetLinkConditions::covid(const QString& first, const QString& second) const {
    const bool both = !second.isEmpty();
    // MT and RS test the source number, the commitment's FONRO first and the allotment's when it
    // is null: RS takes 3140, 3150 and 3160; MT takes 72000 to 76000 outright, and 77000 and 80000
    // only when table FONRO flags them 'COVID19'.
    if (m_estado == QLatin1String("MT") || m_estado == QLatin1String("RS")) {
        const QString fonro =
            both ? "COALESCE(" + second + ".FONRO, " + first + ".FONRO)" : first + ".FONRO";
        if (m_estado == QLatin1String("RS"))
            return " (" + fonro + " IN (3140,3150,3160)) ";
        return " (" + fonro + " IN (72000,73000,74000,75000,76000) OR (" + fonro +
               " IN (77000,80000) AND EXISTS (SELECT 1 FROM FONRO COVID_FONRO WHERE "
               "COVID_FONRO.FONRO = " +
               fonro + " AND COVID_FONRO.FILTROPADRAO = 'COVID19'))) ";
    }
    // Other states test the link code flagged 'COVID19', on the commitment when given and
    // otherwise on the allotment; with both aliases a flagged event also passes, SP adds link
    // group '312' and RN source code '919'.
    const QString x = both ? second : first;
    QStringList terms{"EXISTS (SELECT 1 FROM VINCODIGO COVID_VINCULO WHERE "
                      "COVID_VINCULO.VINGRUPO = " +
                      x + ".VINGRUPO AND COVID_VINCULO.VINCODIGO = " + x +
                      ".VINCODIGO AND COVID_VINCULO.FILTROPADRAO = 'COVID19')"};
    if (both)
        terms << "EXISTS (SELECT 1 FROM EVCODIGO COVID_EVENTO WHERE COVID_EVENTO.EVGRUPO = " +
                     second + ".EVGRUPO AND COVID_EVENTO.EVCODIGO = " + second +
                     ".EVCODIGO AND COVID_EVENTO.FILTROPADRAO = 'COVID19')";
    if (m_estado == QLatin1String("SP"))
        terms << x + ".VINGRUPO = '312'";
    else if (m_estado == QLatin1String("RN"))
        terms << x + ".FONCODIGO = '919'";
    return " (" + terms.join(QStringLiteral(" OR ")) + ") ";
}

} // namespace qarvel::pcasp
