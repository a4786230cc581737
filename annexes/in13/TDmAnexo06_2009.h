#pragma once

#include "annexes/in13/TypedDataModule.h"

namespace qarvel::annexes {

// Annex 06 of IN 013/2004, "ROL DE CONTRATOS, LICITAÇÕES, JUSTIFICATIVAS DE DISPENSAS OU
// INEXIGIBILIDADE": the contracts and bids of the month as the typed-data file
// "ROIN13TC06.XML" holds them, by link group, bid date, modality and number.
class TDmAnexo06_2009 : public TypedDataModule {
public:
    explicit TDmAnexo06_2009(ModuleContext& context);
    static AnnexDeclaration declaration();

protected:
    QString rowFilter() const override;
};

} // namespace qarvel::annexes
