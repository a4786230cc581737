/*
 * Declares annex 24 over typed-data file TC24 through TypedDataModule, which loads, sorts and
 * prints its dsXML rows. The only choice made here is the row filter.
 */
#include "annexes/in13/TDmAnexo24.h"

namespace qarvel::annexes {

TDmAnexo24::TDmAnexo24(ModuleContext& context)
    : TypedDataModule(context, declaration(), TypedAnnex::TC24) {}

AnnexDeclaration TDmAnexo24::declaration() {
    AnnexDeclaration d(QStringLiteral("TDmAnexo24"), QStringLiteral("QARVEL_24.RTM"));
    d.listing(QStringLiteral("Inst. Normativa 013/2004"),
              QStringLiteral("QARVEL - Anexo 24 (Anual)"));
    declareFile(d, TypedAnnex::TC24);
    return d;
}

QString TDmAnexo24::rowFilter() const {
    // No link group gives an empty filter, so every row of the file prints.
    return linkFilter();
}

} // namespace qarvel::annexes
