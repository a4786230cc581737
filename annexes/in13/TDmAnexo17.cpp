/*
 * Declares Annex 17 as a monthly list of payments from qrEmpenhos, with three more statements,
 * qrPPOR, qrPPEX and qrPPRP, each read for one total. The period goes to the statements in two
 * date formats. While printing, a text handler joins the commitment type, number and
 * sub-commitment. The summary band writes the PAGO value of the first row of each total statement
 * into its label.
 */
#include "annexes/in13/TDmAnexo17.h"

#include "dataset/Dataset.h"

namespace qarvel::annexes {

TDmAnexo17::TDmAnexo17(ModuleContext& context) : MonthlyListModule(context, declaration()) {}

AnnexDeclaration TDmAnexo17::declaration() {
    AnnexDeclaration d(QStringLiteral("TDmAnexo17"), QStringLiteral("QARVEL_17.RTM"));
    d.listing(QStringLiteral("Inst. Normativa 013/2004"), QStringLiteral("QARVEL Anexo 17"));
    d.listingAfterPrint = true;
    // The liquidation date is read per payment, the latest of its sub-commitment up to the
    // payment (the earliest when all came later), instead of joining the liquidations: a
    // sub-commitment liquidated twice listed its payment twice, and the list no longer
    // agreed with the totals.
    d.statement(QStringLiteral("qrEmpenhos"))
        .withFields({integerField("DIA"), textField("PROCESSO", 12), integerField("NEMPG"),
                     integerField("NUMSUB"), dateField("DATAE"), textField("TPEM", 2),
                     textField("CATEC", 12), textField("PROJATIV", 4), textField("CONTA", 12),
                     dateField("VENCI"), dateField("DTPAG"), integerField("CODIF"),
                     textField("NOME", 50), moneyField("VAPAG"), integerField("SUBEM")});
    d.main(QStringLiteral("qrEmpenhos"), QStringLiteral("ppDBPipeline1"));
    // The three total statements are declared without fields; only their PAGO column is read, in
    // the summary band.
    for (const char* total : {"qrPPOR", "qrPPEX", "qrPPRP"})
        d.statement(QString::fromLatin1(total));
    d.onGetText(QStringLiteral("ppDBText8"), &TDmAnexo17::ppDBText8GetText);
    d.onBeforePrint(QStringLiteral("ppSummaryBand1"), &TDmAnexo17::ppSummaryBand1BeforePrint);
    d.header.placeLabel = QStringLiteral("cidade");
    return d;
}

void TDmAnexo17::addStatementValues(StatementValues& values) const {
    // INICIO and FIM are written yyyy.MM.dd, and the _TOTAIS pair MM/dd/yyyy, all from the same
    // period.
    values.insert(QStringLiteral("INICIO"), SqlFragment::date(periodStart(), "yyyy.MM.dd"));
    values.insert(QStringLiteral("FIM"), SqlFragment::date(periodEnd(), "yyyy.MM.dd"));
    values.insert(QStringLiteral("INICIO_TOTAIS"), SqlFragment::date(periodStart(), "MM/dd/yyyy"));
    values.insert(QStringLiteral("FIM_TOTAIS"), SqlFragment::date(periodEnd(), "MM/dd/yyyy"));
}

// "OR - 123", or "OR - 123/2" for the payment of a sub-commitment.
void TDmAnexo17::ppDBText8GetText(QString& text, const report::PrintContext& row) {
    text = row.value(QStringLiteral("TPEM")).toString() + QStringLiteral(" - ") +
           row.value(QStringLiteral("NEMPG")).toString();
    // A NUMSUB that is null, zero, negative or not numeric converts to 0 or less and adds no
    // suffix.
    const int sub = row.value(QStringLiteral("NUMSUB")).toInt();
    if (sub > 0)
        text += u'/' + QString::number(sub);
}

void TDmAnexo17::ppSummaryBand1BeforePrint(report::BandContext& band) {
    // Each pair maps a band label to the statement whose total it prints.
    const std::pair<const char*, const char*> totals[] = {
        {"PPOR", "qrPPOR"}, {"PPEX", "qrPPEX"}, {"PPRP", "qrPPRP"}};
    for (const auto& [label, source] : totals) {
        dataset::Dataset& rows = dataset(QString::fromLatin1(source));
        // The cursor moves to the first row before reading, so the printed value is that row's
        // PAGO, whatever the earlier navigation.
        rows.first();
        // An empty total statement gives a default-constructed Money instead of reading a row that
        // is not there.
        const format::Money paid =
            rows.eof() ? format::Money() : rows.fieldByName(QStringLiteral("PAGO")).asMoney();
        // The #,##0.00 pattern groups thousands and keeps two decimals, so 1234.5 prints as
        // 1,234.50.
        band.setItemText(QString::fromLatin1(label),
                         formatter().formatMoney(QStringLiteral("#,##0.00"), paid));
    }
}

} // namespace qarvel::annexes
