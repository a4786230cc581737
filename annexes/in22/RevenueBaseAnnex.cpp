/*
 * Builds the revenue-base annexes from rule rows. readRules opens "QRAux", and lineStatements
 * turns each rule's condition into a month statement and a cumulative sum statement. beforePrint
 * runs these to fill "QRRECEITAS" with one line per rule and puts the totals' ratio in PERCETOTAL.
 * QRRECEITASCalcFields gives each line its own PERCE. statements() lists the same statements
 * without running the sums.
 */
#include "annexes/in22/RevenueBaseAnnex.h"

#include "annexes/in22/Percentage.h"
#include "dataset/Dataset.h"

namespace qarvel::annexes {

namespace {

// The names of the rules and lines datasets, shared by the declaration and every access below.
const QString kRules = QStringLiteral("QRAux");
const QString kLines = QStringLiteral("QRRECEITAS");

} // namespace

RevenueBaseAnnex::RevenueBaseAnnex(ModuleContext& context, AnnexDeclaration declaration,
                                   bool byEntity)
    : In22AnnexModule(context, std::move(declaration)), m_byEntity(byEntity) {}

AnnexDeclaration RevenueBaseAnnex::revenueDeclaration(const char* module, const char* templateFile,
                                                      const char* instruction, const char* model) {
    AnnexDeclaration d(QString::fromLatin1(module), QString::fromLatin1(templateFile));
    d.listing(QString::fromUtf8(instruction), QString::fromUtf8(model));
    d.filled(kRules);
    // QRRECEITAS gets its rows from the appends in beforePrint; PERCE is computed for each row
    // from that row's MES and ANO.
    d.filled(kLines)
        .withFields(
            {integerField("ORDEM"), textField("NOMRE", 50), moneyField("MES"), moneyField("ANO")})
        .calculate({moneyField("PERCE")}, &RevenueBaseAnnex::QRRECEITASCalcFields);
    d.main(kLines, QStringLiteral("ppDBPipeline1"));
    d.header.monthLabel = QStringLiteral("MESREF");
    d.header.placeLabel = QStringLiteral("cidade");
    return d;
}

std::vector<RevenueBaseAnnex::Rule> RevenueBaseAnnex::readRules() {
    dataset::Dataset& rules = dataset(kRules);
    open(rules,
         StatementTemplate::load(declaration().statementResource(kRules)).fill(StatementValues()));
    std::vector<Rule> result;
    for (rules.first(); !rules.eof(); rules.next())
        result.push_back(Rule{int(rules.fieldByName(QStringLiteral("ORDEM")).asInteger()),
                              rules.fieldByName(QStringLiteral("NOME")).asString(),
                              rules.fieldByName(QStringLiteral("FILTRO")).asString()});
    return result;
}

QStringList RevenueBaseAnnex::lineStatements(const QString& filtro) const {
    if (filtro.trimmed().isEmpty())
        return {};
    // The condition is bracketed for both annexes: a rule written "A OR B" must not slip out
    // of the month's (and the entity's) restriction through its OR.
    SqlFragment condition =
        SqlFragment::code("(") + SqlFragment::storedCondition(filtro) + SqlFragment::code(")");
    // For the filter "A OR B", the result is (A OR B) AND (RECDIS.EMPRESA = …) with the quoted
    // trimmed code. A blank entity leaves the bracketed condition alone.
    if (m_byEntity && !ENTIDADE.trimmed().isEmpty())
        condition += SqlFragment::code(" AND (RECDIS.EMPRESA = ") +
                     SqlFragment::quoted(ENTIDADE.trimmed()) + SqlFragment::code(")");
    StatementValues values;
    // The month number goes in as "m" (3 for March), next to the condition "C".
    values.insert(QStringLiteral("m"), SqlFragment::number(Tag));
    values.insert(QStringLiteral("C"), condition);
    QStringList statements;
    // beforePrint reads index 0 as the month's sum and index 1 as the cumulative sum, so this
    // order must hold.
    for (const char* name : {"QrMes", "QrAno"})
        statements << StatementTemplate::load(
                          declaration().statementResource(QString::fromLatin1(name)))
                          .fill(values);
    return statements;
}

std::vector<std::pair<QString, QString>> RevenueBaseAnnex::statements() const {
    const QString rulesStatement =
        StatementTemplate::load(declaration().statementResource(kRules)).fill(StatementValues());
    std::vector<std::pair<QString, QString>> result{{kRules, rulesStatement}};
    // The method is const and does not open QRAux, so it reads the rules directly through the
    // connection. Each FILTRO yields its two line statements; a blank one yields none.
    const fb::ResultSet rules = context().dm.Conexao.select(rulesStatement);
    for (std::size_t row = 0; row < rules.rows.size(); ++row) {
        for (const QString& sql :
             lineStatements(rules.value(row, QStringLiteral("FILTRO")).toString()))
            result.emplace_back(kLines, sql);
    }
    return result;
}

bool RevenueBaseAnnex::beforePrint() {
    dataset::Dataset& lines = dataset(kLines);
    // Closing and recreating the dataset discards lines left from an earlier print, so each run
    // starts empty.
    lines.close();
    lines.createDataSet();
    format::Money totalMes;
    format::Money totalAno;
    for (const Rule& rule : readRules()) {
        format::Money mes;
        format::Money ano;
        const QStringList sums = lineStatements(rule.filtro);
        // A rule with a blank condition still gets its line, with MES and ANO left at the default
        // Money.
        if (!sums.isEmpty()) {
            // Only the first row's MES and ANO are read from each sum.
            mes = runStatement(sums[0]).value(0, QStringLiteral("MES")).toMoney();
            ano = runStatement(sums[1]).value(0, QStringLiteral("ANO")).toMoney();
        }
        lines.append();
        lines.fieldByName(QStringLiteral("ORDEM")).setAsInteger(rule.ordem);
        lines.fieldByName(QStringLiteral("NOMRE")).setAsString(rule.nome);
        lines.fieldByName(QStringLiteral("MES")).setAsMoney(mes);
        lines.fieldByName(QStringLiteral("ANO")).setAsMoney(ano);
        lines.post();
        totalMes += mes;
        totalAno += ano;
    }
    setLabel(QStringLiteral("PERCETOTAL"), ratioText(totalMes, totalAno));
    return true;
}

void RevenueBaseAnnex::QRRECEITASCalcFields(dataset::Dataset& row) {
    dataset::Field& perce = row.fieldByName(QStringLiteral("PERCE"));
    const format::Money ano = row.fieldByName(QStringLiteral("ANO")).asMoney();
    // A zero cumulative sum leaves PERCE cleared instead of dividing by zero.
    if (ano.isZero())
        perce.clear();
    else
        perce.setAsMoney(percentage(row.fieldByName(QStringLiteral("MES")).asMoney(), ano));
}

} // namespace qarvel::annexes
