#pragma once

#include "annexes/in13/TypedDataModule.h"

namespace qarvel::annexes {

// Annex 24 of IN 013/2004, "DEMONSTRATIVO DA CONTA "VALORES" INSCRITOS NO ATIVO PERMANENTE":
// the securities of the typed-data file "ROIN13TC24.XML" by company and title, with the
// year's inscriptions and write-offs and their totals.
class TDmAnexo24 : public TypedDataModule {
public:
    explicit TDmAnexo24(ModuleContext& context);
    static AnnexDeclaration declaration();

protected:
    QString rowFilter() const override;
};

} // namespace qarvel::annexes
