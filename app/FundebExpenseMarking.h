#pragma once

#include "app/TFrmPrincipalRO.h"

namespace qarvel::app {

// The main window's start-up marking: the basic-education fund commitments by expense type,
// through the chart-of-accounts engine.
class FundebExpenseMarking : public ExpenseTypeMarking {
public:
    void mark(data::Tdm& dm) override;
};

} // namespace qarvel::app
