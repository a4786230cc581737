/*
 * Declares Annex 11C as three statements with the same shape (sequence, description, value), one
 * per report section. Section 1 is the main pipeline and sections 2 and 3 get pipelines 2 and 3.
 */
#include "annexes/in22/TDmEnsino11C.h"

namespace qarvel::annexes {

TDmEnsino11C::TDmEnsino11C(ModuleContext& context) : In22AnnexModule(context, declaration()) {}

AnnexDeclaration TDmEnsino11C::declaration() {
    AnnexDeclaration d(QStringLiteral("TDmEnsino11C"), QStringLiteral("QARVEL_E11C.RTM"));
    d.listing(QStringLiteral("Inst. Normativa 022/2007 - Educação"),
              QStringLiteral("QARVEL ENSINO - ANEXO XI C"));
    d.listingAfterPrint = true;
    // The sections share one column layout, so the loop declares each with the same fields. A
    // fourth section would need an entry here and a pipeline below.
    for (const char* section : {"qrySecao1", "qrySecao2", "qrySecao3"})
        d.statement(QString::fromLatin1(section))
            .withFields({integerField("OUT_SEQUENCIA"), textField("OUT_DESCRICAO", 80),
                         moneyField("OUT_VALOR")});
    d.main(QStringLiteral("qrySecao1"), QStringLiteral("ppDBPipeline1"));
    d.pipeline(QStringLiteral("ppDBPipeline2"), QStringLiteral("qrySecao2"));
    d.pipeline(QStringLiteral("ppDBPipeline3"), QStringLiteral("qrySecao3"));
    return d;
}

} // namespace qarvel::annexes
