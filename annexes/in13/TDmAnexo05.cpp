/*
 * Declares Annex 05 in one of two statement sets and builds qrContas, the main dataset, from
 * lookups keyed by FICHA into the other statements plus calculated fields. With
 * StatementSet::Grouped, four grouped statements and qrReservas carry the figures; otherwise each
 * month and year-to-date figure has a statement of its own. The lookup table maps every qrContas
 * field to both sources, so the layout sees the same field names either way. The allotment join
 * enters the statements only when the selection filters allotments.
 */
#include "annexes/in13/TDmAnexo05.h"

#include "dataset/Dataset.h"

namespace qarvel::annexes {

namespace {

format::Money money(dataset::Dataset& row, const char* field) {
    return row.fieldByName(QString::fromLatin1(field)).asMoney();
}

void setMoney(dataset::Dataset& row, const char* field, format::Money value) {
    row.fieldByName(QString::fromLatin1(field)).setAsMoney(value);
}

} // namespace

TDmAnexo05::TDmAnexo05(ModuleContext& context, StatementSet statements)
    : AnnexModule(context, declaration(statements)) {}

AnnexDeclaration TDmAnexo05::declaration(StatementSet statements) {
    AnnexDeclaration d(QStringLiteral("TDmAnexo05"), QStringLiteral("QARVEL_05.RTM"));
    d.listing(QStringLiteral("Inst. Normativa 013/2004"), QStringLiteral("QARVEL Anexo 5"));
    const bool grouped = statements == StatementSet::Grouped;
    if (grouped) {
        // Each month and year-to-date pair in one pass, the commitments' three kinds in one
        // read of DESPES, and the reservations grouped once instead of read per allotment.
        for (const char* name : {"qrSuplementacoes", "qrEmpenhos", "qrPagamentos", "qrLiquidacoes"})
            d.statement(QString::fromLatin1(name));
        // qrReservas computes both reservation balances on each row, taking the place of the two
        // statements QrReservaMes and QrReservaAno.
        d.statement(QStringLiteral("qrReservas"))
            .calculate({moneyField("RESERVALIQMES"), moneyField("RESERVALIQANO")},
                       &TDmAnexo05::qrReservasCalcFields);
    } else {
        for (const char* name : {"qrSuplePosAnt", "qrSupleNegAnt", "qrSuplePosMes", "qrSupleNegMes",
                                 "qrEmpMes", "qrEmpAcu", "QRPAGOMES", "QRPAGOACU", "qrliqmes",
                                 "qrliqAcu", "QRRESERVAEMPMES", "QRRESERVAEMPANO"})
            d.statement(QString::fromLatin1(name));
        d.statement(QStringLiteral("QrReservaMes"))
            .calculate({moneyField("RESERVALIQMES")}, &TDmAnexo05::QrReservaMesCalcFields);
        d.statement(QStringLiteral("QrReservaAno"))
            .calculate({moneyField("RESERVALIQANO")}, &TDmAnexo05::QrReservaAnoCalcFields);
        d.statement(QStringLiteral("QRANUMES"));
        d.statement(QStringLiteral("QRANUANO"));
    }

    // The body's code is the branch and the body together ("01002"), so it gets their width;
    // money is fixed point throughout, the appropriation included.
    DatasetDecl& contas = d.statement(QStringLiteral("qrContas"));
    contas.withFields({textField("CODLO", 7), textField("PODER", 2), textField("NPODER", 60),
                       textField("ORGAO", 5), textField("NORGAO", 60), textField("NUNIDADE", 60),
                       textField("FUNCAO", 2), textField("NFUNCAO", 60), textField("PROJATIV", 4),
                       textField("NPROJATIV", 60), integerField("FICHA"), textField("NACAO", 60),
                       textField("CFPRO", 21), textField("SUBFUNCAO", 3), textField("PROGRAMA", 4),
                       textField("NSUBFUNCAO", 60), textField("CATEC", 12), moneyField("dotac")});
    // Each lookup reads `result` from the statement the set chooses, matched on FICHA. One grouped
    // statement can serve several fields: qrEmpenhos serves six. ANUACU reads the column ANUANO in
    // both sets, so its field name and its result differ.
    const struct {
        const char* field;
        const char* reference; // the original statement
        const char* grouped;   // the grouped statement with the same figure
        const char* result;
    } lookups[] = {
        {"SuplePosAnt", "qrSuplePosAnt", "qrSuplementacoes", "SuplePosAnt"},
        {"SupleNegAnt", "qrSupleNegAnt", "qrSuplementacoes", "SupleNegAnt"},
        {"SuplePosMes", "qrSuplePosMes", "qrSuplementacoes", "SuplePosMes"},
        {"SupleNegMes", "qrSupleNegMes", "qrSuplementacoes", "SupleNegMes"},
        {"EmpMes", "qrEmpMes", "qrEmpenhos", "EmpMes"},
        {"EmpAcu", "qrEmpAcu", "qrEmpenhos", "EmpAcu"},
        {"PAGOMES", "QRPAGOMES", "qrPagamentos", "PAGOMES"},
        {"PAGOACU", "QRPAGOACU", "qrPagamentos", "PAGOACU"},
        {"LIQMES", "qrliqmes", "qrLiquidacoes", "LIQMES"},
        {"LIQACU", "qrliqAcu", "qrLiquidacoes", "LIQACU"},
        {"ANUMES", "QRANUMES", "qrEmpenhos", "ANUMES"},
        {"ANUACU", "QRANUANO", "qrEmpenhos", "ANUANO"},
        {"RESERVALIQMES", "QrReservaMes", "qrReservas", "RESERVALIQMES"},
        {"RESERVALIQANO", "QrReservaAno", "qrReservas", "RESERVALIQANO"},
        {"RESERVAEMPMES", "QRRESERVAEMPMES", "qrEmpenhos", "RESERVAEMPMES"},
        {"RESERVAEMPANO", "QRRESERVAEMPANO", "qrEmpenhos", "RESERVAEMPANO"},
    };
    const QString ficha = QStringLiteral("FICHA");
    // The statement name is picked per set, but the result column stays the same, so both sets
    // must give their columns the same names.
    for (const auto& lookup : lookups)
        contas.lookup(moneyField(lookup.field), ficha,
                      QString::fromLatin1(grouped ? lookup.grouped : lookup.reference), ficha,
                      QString::fromLatin1(lookup.result));
    contas.calculate({moneyField("DotacaoAtu"), moneyField("Suplementacao"),
                      moneyField("SuplementacaoAcu"), moneyField("SaldoDisponivel"),
                      moneyField("RestosPagar"), moneyField("RESMES"), moneyField("RESACU"),
                      moneyField("apagarliq"), moneyField("apagarNliq")},
                     &TDmAnexo05::qrContasCalcFields);
    d.main(QStringLiteral("qrContas"), QStringLiteral("ppDBPipeline1"));

    // Each number becomes a layout item name, 16 giving ppDBText16, and the name is added to
    // zeroWhenEmpty.
    for (int item : {16, 17, 19, 20, 21, 22, 23, 24, 25, 26, 27, 33, 34})
        d.zeroWhenEmpty << QStringLiteral("ppDBText%1").arg(item);
    return d;
}

void TDmAnexo05::addStatementValues(StatementValues& values) const {
    // The appropriation changes join the allotments only when the selection filters them.
    const SqlFragment filter = filterAndList(QStringLiteral("DESDIS"), QStringLiteral("DESDIS"));
    // With no DESDIS filter, J is empty and the statements read every allotment; otherwise the
    // join on FICHA comes before the filter's conditions.
    values.insert(QStringLiteral("J"),
                  filter.isEmpty()
                      ? filter
                      : SqlFragment::code(" INNER JOIN DESDIS ON DESDIS.FICHA=DESALD.FICHA ") +
                            filter);
}

void TDmAnexo05::QrReservaMesCalcFields(dataset::Dataset& row) {
    // This is the reservations less what was committed from them: 300 reserved with 120 committed
    // leaves 180 for the month.
    setMoney(row, "RESERVALIQMES", money(row, "RESERVAMES") - money(row, "EMPENHADORESMES"));
}

void TDmAnexo05::QrReservaAnoCalcFields(dataset::Dataset& row) {
    setMoney(row, "RESERVALIQANO", money(row, "RESERVAANO") - money(row, "EMPENHADORESANO"));
}

// Runs both single calculations, so one qrReservas row carries the month and year figures that the
// two separate statements give.
void TDmAnexo05::qrReservasCalcFields(dataset::Dataset& row) {
    QrReservaMesCalcFields(row);
    QrReservaAnoCalcFields(row);
}

void TDmAnexo05::qrContasCalcFields(dataset::Dataset& row) {
    // The current appropriation adds every change to the initial one, each with its sign. Dotac
    // 1000, earlier changes 200 and -50, and this month's 100 and -30 give 1220.
    const format::Money dotacaoAtu = money(row, "dotac") + money(row, "SuplePosAnt") +
                                     money(row, "SupleNegAnt") + money(row, "SuplePosMes") +
                                     money(row, "SupleNegMes");
    setMoney(row, "DotacaoAtu", dotacaoAtu);
    setMoney(row, "Suplementacao", money(row, "SuplePosMes") + money(row, "SupleNegMes"));
    setMoney(row, "SuplementacaoAcu",
             money(row, "SuplePosMes") + money(row, "SupleNegMes") + money(row, "SuplePosAnt") +
                 money(row, "SupleNegAnt"));
    // resAcu is held for SaldoDisponivel below. From 1220, taking 20 annulled, 180 reserved and
    // 700 committed leaves 320.
    const format::Money resAcu = money(row, "RESERVAEMPANO") + money(row, "RESERVALIQANO");
    setMoney(row, "RESMES", money(row, "RESERVAEMPMES") + money(row, "RESERVALIQMES"));
    setMoney(row, "RESACU", resAcu);
    setMoney(row, "SaldoDisponivel",
             dotacaoAtu - money(row, "ANUACU") - resAcu - money(row, "EmpAcu"));
    // With 700 committed, 400 paid and 20 annulled, RestosPagar is 320. With 550 liquidated,
    // apagarliq is 150 and apagarNliq is 170.
    const format::Money restosPagar =
        money(row, "EmpAcu") - money(row, "PAGOACU") + money(row, "ANUACU");
    setMoney(row, "RestosPagar", restosPagar);
    const format::Money apagarLiq = money(row, "LIQACU") - money(row, "PAGOACU");
    setMoney(row, "apagarliq", apagarLiq);
    setMoney(row, "apagarNliq", restosPagar - apagarLiq);
}

} // namespace qarvel::annexes
