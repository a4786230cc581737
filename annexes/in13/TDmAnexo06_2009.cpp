/*
 * Builds the Annex 06 module on the typed-data file of TypedAnnex::TC06 and keeps only the rows of
 * the chosen year and Tag, plus the link filter when one is set.
 */
#include "annexes/in13/TDmAnexo06_2009.h"

namespace qarvel::annexes {

TDmAnexo06_2009::TDmAnexo06_2009(ModuleContext& context)
    : TypedDataModule(context, declaration(), TypedAnnex::TC06) {}

AnnexDeclaration TDmAnexo06_2009::declaration() {
    AnnexDeclaration d(QStringLiteral("TDmAnexo06_2009"), QStringLiteral("QARVEL_06.RTM"));
    d.listing(QStringLiteral("Inst. Normativa 013/2004"), QStringLiteral("QARVEL Anexo 6 - 2009"));
    declareFile(d, TypedAnnex::TC06);
    return d;
}

QString TDmAnexo06_2009::rowFilter() const {
    // With year 2009 and Tag 3 the filter starts "ANO = 2009 AND MES = 3".
    QString filter = QStringLiteral("ANO = %1 AND MES = %2").arg(year()).arg(Tag);
    const QString link = linkFilter();
    // An empty link filter adds nothing, so no trailing AND is left in the filter.
    if (!link.isEmpty())
        filter += QStringLiteral(" AND ") + link;
    return filter;
}

} // namespace qarvel::annexes
