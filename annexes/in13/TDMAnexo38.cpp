/*
 * Declares Annex 38 as a year-end annex with one statement, qrConvenios, on ppDBPipeline1. It
 * fills the statement's values with the procedure selection, joined by commas, and the FORMA
 * suffix, which depends on the exercise year.
 */
#include "annexes/in13/TDMAnexo38.h"

namespace qarvel::annexes {

namespace {

// The first exercise of the revenue layout the "_2018" procedures read.
constexpr int kLayout2018 = 2018;

} // namespace

TDMAnexo38::TDMAnexo38(ModuleContext& context)
    : YearEndAnnex(context, declaration(), Header::MonthName) {}

AnnexDeclaration TDMAnexo38::declaration() {
    AnnexDeclaration d(QStringLiteral("TDMAnexo38"), QStringLiteral("QARVEL_38.RTM"));
    d.listing(QStringLiteral("Inst. Normativa 013/2004"),
              QStringLiteral("QARVEL - Anexo 38 (Anual)"));
    d.listingAfterPrint = true;
    d.statement(QStringLiteral("qrConvenios"))
        .withFields({textField("OUT_FUNCIONAL", 52), textField("OUT_OBJETO", 254),
                     textField("OUT_ENTERESPONSAVEL", 50), moneyField("OUT_VLCONVENIO"),
                     moneyField("OUT_VLNAOREPASSADO")});
    d.main(QStringLiteral("qrConvenios"), QStringLiteral("ppDBPipeline1"));
    d.header.nameLabel = QStringLiteral("NOME");
    return d;
}

void TDMAnexo38::addStatementValues(StatementValues& values) const {
    addProcedureSelection(values, SqlFragment::code(","));
    // FORMA is the procedure suffix: exercise 2017 inserts an empty fragment, while 2018 or any
    // later year inserts "_2018".
    values.insert(QStringLiteral("FORMA"),
                  exerciseYear() >= kLayout2018 ? SqlFragment::code("_2018") : SqlFragment());
}

} // namespace qarvel::annexes
