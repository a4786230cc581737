/*
 * Declares health Annex 16 through the inscribed-payables base. Before printing, it hides the
 * source and commitment-date items for exercises from 2006 on.
 */
#include "annexes/in22/TDmSaude16_2005.h"

#include "report/core/Report.h"

namespace qarvel::annexes {

TDmSaude16_2005::TDmSaude16_2005(ModuleContext& context)
    : InscribedPayablesAnnex(context, declaration()) {}

AnnexDeclaration TDmSaude16_2005::declaration() {
    return inscribedDeclaration("TDmSaude16_2005", "QARVEL_S16.RTM",
                                "QARVEL - IN-14 Anexo 16 (Anual)", true, false);
}

// The exercise year is compared as text, as the accounting product keeps it.
bool TDmSaude16_2005::beforePrint() {
    // A text comparison orders years correctly only while both have four digits: "2005" is below
    // "2006", and "2007" is above it. Items missing from the layout are skipped, so a template
    // without one of them still prints.
    if (dmTce().Mexer >= QLatin1String("2006"))
        for (const char* item :
             {"titFonte", "titRecurso", "ppDBMemoFONTE", "titDATAa", "ppDBTextDATA"})
            if (report::Item* shown = relatorio().layout().findItem(QString::fromLatin1(item)))
                shown->visible = false;
    return true;
}

} // namespace qarvel::annexes
