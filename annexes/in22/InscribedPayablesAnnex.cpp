/*
 * Builds the shared declaration of the inscribed restos-a-pagar annexes and hands the procedure
 * the typed link group and code. The health flag picks the listing's instruction title and the
 * unit field's width (70 against 60). The sourceFirst flag picks the order of the source and
 * functional fields.
 */
#include "annexes/in22/InscribedPayablesAnnex.h"

namespace qarvel::annexes {

AnnexDeclaration InscribedPayablesAnnex::inscribedDeclaration(const char* module,
                                                              const char* templateFile,
                                                              const char* model, bool health,
                                                              bool sourceFirst) {
    AnnexDeclaration d(QString::fromLatin1(module), QString::fromLatin1(templateFile));
    d.listing(health ? QStringLiteral("Inst. Normativa 022/2007 - Saúde")
                     : QStringLiteral("Inst. Normativa 022/2007 - Educação"),
              QString::fromUtf8(model));
    d.listingAfterPrint = true;
    // Both fields are built once so the two conditional positions below can swap them. With
    // sourceFirst the list reads OUT_DATA, OUT_FONTERECURSO, OUT_FUNCIONAL; without it, OUT_DATA,
    // OUT_FUNCIONAL, OUT_FONTERECURSO.
    const dataset::FieldDef functional = textField("OUT_FUNCIONAL", 21);
    const dataset::FieldDef source = textField("OUT_FONTERECURSO", 40);
    d.statement(QStringLiteral("QREMPENHOS"))
        .withFields({textField("OUT_CNPJ", 18), textField("OUT_FORNECEDOR", 50),
                     textField("OUT_PROCESSO", 20), textField("OUT_EMPENHO", 20),
                     dateField("OUT_DATA"), sourceFirst ? source : functional,
                     sourceFirst ? functional : source, textField("OUT_UNIDADE", health ? 70 : 60),
                     moneyField("OUT_VLINSCRITO"), textField("OUT_BANCO", 3),
                     textField("OUT_AGENCIA", 6), textField("OUT_CONTA", 12)});
    // The procedure's dataset is the main one, printed through ppDBPipeline1.
    d.main(QStringLiteral("QREMPENHOS"), QStringLiteral("ppDBPipeline1"));
    return d;
}

// The procedure compares the link exactly; typed text reaches it only as a quoted literal.
void InscribedPayablesAnnex::addStatementValues(StatementValues& values) const {
    values.insert(QStringLiteral("VINGRUPO"), SqlFragment::quoted(VINGRUPO));
    values.insert(QStringLiteral("VINCODIGO"), SqlFragment::quoted(VINCODIGO));
}

} // namespace qarvel::annexes
