/*
 * Declares Annex 11B for the shared IN 22 annex base with one statement, QREMPENHOS, read into
 * three text and four money columns and bound as the main pipeline. The class adds no code of its
 * own beyond this declaration.
 */
#include "annexes/in22/TDmEnsino11B.h"

namespace qarvel::annexes {

TDmEnsino11B::TDmEnsino11B(ModuleContext& context) : In22AnnexModule(context, declaration()) {}

AnnexDeclaration TDmEnsino11B::declaration() {
    AnnexDeclaration d(QStringLiteral("TDmEnsino11B"), QStringLiteral("QARVEL_E11B.RTM"));
    d.listing(QStringLiteral("Inst. Normativa 022/2007 - Educação"),
              QStringLiteral("QARVEL ENSINO - ANEXO XI B"));
    d.listingAfterPrint = true;
    d.statement(QStringLiteral("QREMPENHOS"))
        .withFields({textField("SUBFUNCAO", 72), textField("PROJATIV", 130), textField("CATEC", 12),
                     moneyField("AUTORIZADO"), moneyField("EMPENHADO"), moneyField("LIQUIDADO"),
                     moneyField("PAGO")});
    d.main(QStringLiteral("QREMPENHOS"), QStringLiteral("ppDBPipeline1"));
    // These four total items print zero when there is nothing for them to sum, so an exercise with
    // no allotments still shows a filled annex.
    d.zeroWhenEmpty = {QStringLiteral("TOTAUTORIZADO"), QStringLiteral("TOTEMPENHADO"),
                       QStringLiteral("TOTLIQUIDADO"), QStringLiteral("TOTPAGO")};
    return d;
}

} // namespace qarvel::annexes
