#pragma once

#include "app/TFrmPrincipalRO.h"

namespace qarvel::app {

// The main window's start-up marking: the basic-education fund commitments by expense type,
// through the chart-of-accounts engine. The engine is read on the interface thread; the
// marking statement runs on an attachment of its own.
class FundebExpenseMarking : public ExpenseTypeMarking {
public:
    std::unique_ptr<BackgroundWork> prepare(data::Tdm& dm) override;
};

} // namespace qarvel::app
