/*
 * Declares the FUNDEF 08A layout as an in-memory table, QREMPENHOS, holding line, name and the
 * month and year amounts committed, liquidated and paid, bound to the main pipeline. It has no
 * header text and no signatures. The protected constructor and fundefDeclaration let the 09A
 * layout reuse all of it on its own template.
 */
#include "annexes/in22/TFrmEnsino8_2005.h"

#include "dataset/Dataset.h"

namespace qarvel::annexes {

TFrmEnsino8_2005::TFrmEnsino8_2005(ModuleContext& context)
    : TFrmEnsino8_2005(context, declaration()) {}

TFrmEnsino8_2005::TFrmEnsino8_2005(ModuleContext& context, AnnexDeclaration declaration)
    : AnnexModule(context, std::move(declaration)) {
    // The table is created at construction, so the layout has an empty dataset to bind before any
    // row exists. This applies to both layouts, since 09A runs this constructor too.
    dataset(QStringLiteral("QREMPENHOS")).createDataSet();
}

AnnexDeclaration TFrmEnsino8_2005::declaration() {
    return fundefDeclaration("TFrmEnsino8_2005", "QARVEL_E8.RTM");
}

AnnexDeclaration TFrmEnsino8_2005::fundefDeclaration(const char* module, const char* templateFile) {
    AnnexDeclaration d(QString::fromLatin1(module), QString::fromLatin1(templateFile));
    d.filled(QStringLiteral("QREMPENHOS"))
        .withFields({integerField("LINHA"), textField("NOME", 50), moneyField("EMPMES"),
                     moneyField("EMPANO"), moneyField("LIQMES"), moneyField("LIQANO"),
                     moneyField("PAGMES"), moneyField("PAGANO")});
    d.main(QStringLiteral("QREMPENHOS"), QStringLiteral("ppDBPipeline1"));
    // The layout signs with its own two lines and has no header labels to fill.
    d.header = HeaderDecl{QString(), QString(), QString()};
    d.signatures = SignatureEntity::None;
    return d;
}

} // namespace qarvel::annexes
