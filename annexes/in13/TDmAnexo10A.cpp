/*
 * Declares Annex 10A and, through a shared builder, the restos a pagar layout that Annex 10B
 * reuses. That layout is one statement, qrRestos, holding unit, creditor, process, commitment,
 * resource source and amount, plus bank columns when asked. The public constructor hands this
 * annex's own declaration to the protected one, which a subclass calls with its own. The statement
 * values come from the year-end base's procedure selection.
 */
#include "annexes/in13/TDmAnexo10A.h"

namespace qarvel::annexes {

TDmAnexo10A::TDmAnexo10A(ModuleContext& context) : TDmAnexo10A(context, declaration()) {}

TDmAnexo10A::TDmAnexo10A(ModuleContext& context, AnnexDeclaration declaration)
    : YearEndAnnex(context, std::move(declaration), Header::MonthName) {}

AnnexDeclaration TDmAnexo10A::payablesDeclaration(const char* module, const char* templateFile,
                                                  const char* model, bool banks) {
    AnnexDeclaration d(QString::fromLatin1(module), QString::fromLatin1(templateFile));
    d.listing(QStringLiteral("Inst. Normativa 013/2004"), QString::fromUtf8(model));
    d.listingAfterPrint = true;
    DatasetDecl& restos = d.statement(QStringLiteral("qrRestos"));
    restos.withFields({textField("OUT_UNIDADE", 70), textField("OUT_CNPJ", 18),
                       textField("OUT_FORNECEDOR", 50), textField("OUT_PROCESSO", 20),
                       textField("OUT_EMPENHO", 20), textField("OUT_FONTERECURSO", 40),
                       moneyField("OUT_VLINSCRITO")});
    // Bank, agency and account are appended after the amount, so only a declaration built with
    // banks true has them; Annex 10B passes false.
    if (banks)
        restos.withFields(
            {textField("OUT_BANCO", 3), textField("OUT_AGENCIA", 6), textField("OUT_CONTA", 12)});
    d.main(QStringLiteral("qrRestos"), QStringLiteral("ppDBPipeline1"));
    d.header.nameLabel = QStringLiteral("NOME");
    return d;
}

AnnexDeclaration TDmAnexo10A::declaration() {
    AnnexDeclaration d =
        payablesDeclaration("TDmAnexo10A", "QARVEL_10A.RTM", "QARVEL - Anexo 10A (Anual)", true);
    // Only 10A sets this signatures rule; Annex 10B's declaration leaves it as the builder
    // returned it.
    d.signatures = SignatureEntity::ZeroWhenAll;
    return d;
}

void TDmAnexo10A::addStatementValues(StatementValues& values) const {
    // The shared procedure selection is added with ", " as the separator this annex passes.
    addProcedureSelection(values, SqlFragment::code(", "));
}

} // namespace qarvel::annexes
