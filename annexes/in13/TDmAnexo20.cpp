#include "annexes/in13/TDmAnexo20.h"

namespace qarvel::annexes {

TDmAnexo20::TDmAnexo20(ModuleContext& context) : MonthlyListModule(context, declaration()) {}

AnnexDeclaration TDmAnexo20::declaration() {
    AnnexDeclaration d(QStringLiteral("TDmAnexo20"), QStringLiteral("QARVEL_20.RTM"));
    d.listing(QStringLiteral("Inst. Normativa 013/2004"), QStringLiteral("QARVEL Anexo 20"));
    // The reservation exclusion keeps the commitments that refer to no other (PKEMPA null):
    // "PKEMPA NOT IN (...)" alone left them all out as soon as the year had one reservation
    // commitment, and only annulments were counted as committed.
    d.statement(QStringLiteral("qrEmpenhado"), QStringLiteral("/* VALOR EMPENHADO */  "));
    d.statement(QStringLiteral("qrEmpenhadoAcu"),
                QStringLiteral("/* VALOR EMPENHADO ACUMULADO */  "));
    d.statement(QStringLiteral("qrPago"), QStringLiteral("/* VALOR PAGO */  "));
    d.statement(QStringLiteral("qrPagoAcu"), QStringLiteral("/* VALOR PAGO ACUMULADO */  "));
    DatasetDecl& analitico =
        d.statement(QStringLiteral("qrAnalitico"), QStringLiteral("/* SQL PRINCIPAL */  "));
    analitico.withFields({textField("PODER", 2), textField("ORGAO", 3), textField("nouni", 60)});
    const struct {
        const char* field;
        const char* source;
        const char* result;
    } lookups[] = {
        {"Empenhado", "qrEmpenhado", "EMPENHADO"},
        {"EmpenhadoAcu", "qrEmpenhadoAcu", "EMPENHADOACU"},
        {"TotPago", "qrPago", "PAGO"},
        {"PagoAcu", "qrPagoAcu", "PAGOACU"},
        {"TotPagoAcu", "qrPagoAcu", "PAGOACU"},
    };
    const QString key = QStringLiteral("PODER;ORGAO");
    for (const auto& lookup : lookups)
        analitico.lookup(moneyField(lookup.field), key, QString::fromLatin1(lookup.source), key,
                         QString::fromLatin1(lookup.result));
    d.main(QStringLiteral("qrAnalitico"), QStringLiteral("ppDBPipeline1"));
    d.onGetText(QStringLiteral("ppDBText5"), &TDmAnexo20::ppDBText5GetText);
    d.header.placeLabel = QStringLiteral("cidade");
    return d;
}

void TDmAnexo20::addStatementValues(StatementValues& values) const {
    values.insert(QStringLiteral("INICIO"), SqlFragment::date(periodStart(), "dd.MM.yyyy"));
    values.insert(QStringLiteral("FIM"), SqlFragment::date(periodEnd(), "dd.MM.yyyy"));
}

// The body prints with its branch: branch "01" and body "002" print "01002".
void TDmAnexo20::ppDBText5GetText(QString& text, const report::PrintContext& row) {
    text = row.value(QStringLiteral("PODER")).toString() +
           row.value(QStringLiteral("ORGAO")).toString();
}

} // namespace qarvel::annexes
