#pragma once

#include "annexes/common/AnnexModule.h"

namespace qarvel::annexes {

// What the year-end annexes of IN 013/2004 share: their header, the month's end they compute
// from the month (the flow hands them no date), and the selection as arguments of the
// installed procedures, checked before it reaches a statement.
class YearEndAnnex : public AnnexModule {
public:
    // How the header names the period and where the place line goes.
    enum class Header {
        MonthName, // "<month name>/<year>"; city and the month's last day in "Cidade"
        Inventory, // "<month name>/<year>"; the city in "cidade", today in "nomedata"
        Exercise,  // "EXERCICIO DE <year>"; the city in "cidade", the month's last day in
                   // "nomedata" ("dddddd")
    };

    YearEndAnnex(ModuleContext& context, AnnexDeclaration declaration, Header header);

protected:
    void fillHeader() override;

    int exerciseYear() const;
    // The last day of the reference month of the exercise.
    QDate monthEnd() const;
    bool hasEntity() const { return !ENTIDADE.trimmed().isEmpty(); }
    // The selected entity as the number the procedures take; throws data::AppError with a
    // Portuguese message when it is not one.
    SqlFragment entityNumber() const;
    // The typed link group and code as the quoted texts of up to three characters the
    // procedures take; throws data::AppError when one is longer.
    SqlFragment linkGroup() const;
    SqlFragment linkCode() const;
    // The placeholders of a procedure called in an all-entities form and an "_ENT" form:
    // ${ENT} is "_ENT" and ${E} the entity followed by `separator` when an entity is selected,
    // both empty otherwise; ${vg} and ${vc} are the link group and code.
    void addProcedureSelection(StatementValues& values, const SqlFragment& separator) const;
    // The placeholders of the decree procedures, which take the entity or NULL: ${E}, ${vg},
    // ${vc}, and ${FECHA}, the closing parenthesis as each form writes it.
    void addDecreeSelection(StatementValues& values) const;

private:
    Header m_header;
};

} // namespace qarvel::annexes
