#pragma once

#include "report/core/PrintContext.h"

namespace qarvel::report {

class CompiledReport;
struct CompiledBody;
struct CompiledBand;
struct RuntimeState;

// The context handlers receive: a row of a body, the variables and the page, read from (and
// for band handlers written to) the layout's run-time state.
class EngineContext : public BandContext {
public:
    EngineContext(const CompiledReport& report, RuntimeState& state, const CompiledBody* body,
                  int row, int page, const CompiledBand* band = nullptr)
        : m_report(report), m_state(state), m_body(body), m_row(row), m_page(page), m_band(band) {}

    QVariant value(const QString& field) const override;
    QVariant variable(const QString& name) const override;
    int pageNumber() const override { return m_page; }

    void setBandVisible(bool visible) override;
    void setItemVisible(const QString& item, bool visible) override;
    void setItemText(const QString& item, const QString& text) override;

private:
    const CompiledReport& m_report;
    RuntimeState& m_state;
    const CompiledBody* m_body;
    int m_row;
    int m_page;
    const CompiledBand* m_band;
};

} // namespace qarvel::report
