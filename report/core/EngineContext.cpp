/*
 * Answers handler queries and applies band-handler changes through the shared run-time state, at
 * indices the compiled report resolved: field values come from the body's row cache, and variables
 * and items are found by name.
 */
#include "report/core/EngineContext.h"

#include "report/core/CompiledReport.h"
#include "report/core/RuntimeState.h"

namespace qarvel::report {

QVariant EngineContext::value(const QString& field) const {
    if (!m_body)
        return QVariant();
    return m_body->rows.value(m_row, field);
}

QVariant EngineContext::variable(const QString& name) const {
    const int slot = m_report.variableByName.value(name, -1);
    return slot < 0 ? QVariant() : m_state.variables[std::size_t(slot)];
}

void EngineContext::setBandVisible(bool visible) {
    if (m_band)
        m_state.bandVisible[std::size_t(m_band->id)] = visible;
}

// A name shared by several items changes every one of them; an unknown name changes none.
void EngineContext::setItemVisible(const QString& item, bool visible) {
    for (int id : m_report.itemIdsByName.value(item))
        m_state.itemVisible[std::size_t(id)] = visible;
}

void EngineContext::setItemText(const QString& item, const QString& text) {
    for (int id : m_report.itemIdsByName.value(item)) {
        m_state.itemHasText[std::size_t(id)] = 1;
        m_state.itemText[std::size_t(id)] = text;
    }
}

} // namespace qarvel::report
