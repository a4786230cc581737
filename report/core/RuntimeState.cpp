/*
 * Resets per-layout state to its start values from a compiled report: null variables, each item's
 * and band's designed visibility, no replaced text, and -1 as each body's current row.
 */
#include "report/core/RuntimeState.h"

#include "report/core/CompiledReport.h"

namespace qarvel::report {

void RuntimeState::init(const CompiledReport& report) {
    variables.assign(report.variables.size(), QVariant());
    itemVisible.resize(report.itemsById.size());
    for (std::size_t i = 0; i < report.itemsById.size(); ++i)
        itemVisible[i] = report.itemsById[i]->item->visible;
    itemHasText.assign(report.itemsById.size(), 0);
    itemText.assign(report.itemsById.size(), QString());
    // Every band id must be below bandCount; a slot no band reaches stays visible.
    bandVisible.assign(std::size_t(report.bandCount), 1);
    for (const auto& body : report.bodies) {
        for (const auto& band : body->bands)
            bandVisible[std::size_t(band->id)] = band->band->visible;
    }
    currentRow.assign(report.bodies.size(), -1);
}

} // namespace qarvel::report
