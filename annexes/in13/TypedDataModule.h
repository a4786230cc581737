#pragma once

#include "annexes/common/AnnexModule.h"
#include "annexes/in13/TypedData.h"

namespace qarvel::annexes {

// What the modules of Annexes 06 and 24 share: they print the rows of their typed-data file
// ("dsXML"), never the database, in the order of the file's index, with the month's name in
// the header.
class TypedDataModule : public AnnexModule {
protected:
    TypedDataModule(ModuleContext& context, AnnexDeclaration declaration, TypedAnnex annex);

    // The fields every typed-data module declares for its file.
    static void declareFile(AnnexDeclaration& declaration, TypedAnnex annex);

    // Loads the file, sorts and filters it and lists its name in SQL mode; a missing file
    // prints nothing after saying so.
    bool beforePrint() override;
    // "MesRef" the month's name and the year; "Cidade" the city and the month's last day.
    void fillHeader() override;
    // The filter of the rows to print; empty for all.
    virtual QString rowFilter() const = 0;
    // The selected link as filter conditions on the file's columns, each joined by " AND ":
    // the group, and the code when a group is chosen.
    QString linkFilter() const;
    int year() const;

private:
    TypedAnnex m_annex;
};

} // namespace qarvel::annexes
