/*
 * Declares Annex 19 as a monthly list of payments from QREMPENHOS and adds a calculated sort key
 * for the bank document. Before printing, the rows are ordered by payment date and that key. The
 * key is filled per row by QREMPENHOSCalcFields, and beforePrint sets the index that uses it.
 */
#include "annexes/in13/TDmAnexo19.h"

#include "dataset/Dataset.h"

namespace qarvel::annexes {

namespace {

// Documents are texts; those made of digits alone sort as the numbers they are, so that
// document 999 comes before document 1000.
constexpr int kDocumentWidth = 30;

// Builds a memo field definition for long text such as PRODU, with the remaining definition
// members set to zero and false.
dataset::FieldDef memoField(const char* name) {
    return dataset::FieldDef{QString::fromLatin1(name), dataset::FieldType::Memo, 0, 0, false};
}

} // namespace

TDmAnexo19::TDmAnexo19(ModuleContext& context) : MonthlyListModule(context, declaration()) {}

AnnexDeclaration TDmAnexo19::declaration() {
    AnnexDeclaration d(QStringLiteral("TDmAnexo19"), QStringLiteral("QARVEL_19.RTM"));
    d.listing(QStringLiteral("Inst. Normativa 013/2004"), QStringLiteral("QARVEL Anexo 19"));
    d.listingAfterPrint = true;
    d.statement(QStringLiteral("QREMPENHOS"))
        .withFields({dateField("DTPAG"), textField("CONTA", 12), textField("CHEQN", 30),
                     integerField("ORDPG"), memoField("PRODU"), textField("NOME", 50),
                     textField("PROCESSO", 20), moneyField("VALOR")})
        .calculate({textField("ORDEMCHEQN", kDocumentWidth)}, &TDmAnexo19::QREMPENHOSCalcFields);
    d.main(QStringLiteral("QREMPENHOS"), QStringLiteral("ppDBPipeline1"));
    d.header.placeLabel = QStringLiteral("cidade");
    return d;
}

void TDmAnexo19::addStatementValues(StatementValues& values) const {
    values.insert(QStringLiteral("INICIO"), SqlFragment::date(periodStart(), "dd.MM.yyyy"));
    values.insert(QStringLiteral("FIM"), SqlFragment::date(periodEnd(), "dd.MM.yyyy"));
}

bool TDmAnexo19::beforePrint() {
    // Sorting on ORDEMCHEQN rather than CHEQN puts numeric documents in number order within each
    // payment date.
    dataset(QStringLiteral("QREMPENHOS")).setIndexFieldNames(QStringLiteral("DTPAG;ORDEMCHEQN"));
    return true;
}

void TDmAnexo19::QREMPENHOSCalcFields(dataset::Dataset& row) {
    const QString document = row.fieldByName(QStringLiteral("CHEQN")).asString().trimmed();
    // An empty document does not count as digits, so its key stays empty.
    bool digits = !document.isEmpty();
    for (const QChar c : document)
        digits = digits && c >= u'0' && c <= u'9';
    row.fieldByName(QStringLiteral("ORDEMCHEQN"))
        .setAsString(digits ? document.rightJustified(kDocumentWidth, u'0') : document);
}

} // namespace qarvel::annexes
