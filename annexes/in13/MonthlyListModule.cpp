/*
 * Fills the header of the monthly IN 013/2004 lists and derives their period from the month in Tag
 * and an exercise year read from the first four characters of Mexer. Both ends of the period go
 * through the shared month helpers.
 */
#include "annexes/in13/MonthlyListModule.h"

namespace qarvel::annexes {

void MonthlyListModule::fillHeader() {
    const HeaderDecl& header = declaration().header;
    setLabel(header.nameLabel, headerName());
    setLabel(header.monthLabel, NOMEMES + u'/' + dmTce().Mexer);
    setLabel(header.placeLabel, dmTce().CidadeCli);
    setLabel(QStringLiteral("pplbNomeOrdenador"), VarOrdenaDespesaNome);
    setLabel(QStringLiteral("pplbCargoOrdenador"), VarOrdenaDespesaCargo);
    // The ordinator's region prints only when the handed-over name or position has a non-blank
    // character; with both blank the region is hidden.
    if (report::Item* ordinator =
            relatorio().layout().findItem(QStringLiteral("ppRegionOrdenador")))
        ordinator->visible =
            !VarOrdenaDespesaNome.trimmed().isEmpty() || !VarOrdenaDespesaCargo.trimmed().isEmpty();
}

int MonthlyListModule::exerciseYear() const {
    return dmTce().Mexer.left(4).toInt();
}

QDate MonthlyListModule::periodStart() const {
    return rangeStart(Tag, exerciseYear());
}

QDate MonthlyListModule::periodEnd() const {
    return lastDayOfMonth(Tag, exerciseYear());
}

} // namespace qarvel::annexes
