#pragma once

#include "annexes/common/AnnexModule.h"

#include <QDate>

namespace qarvel::annexes {

// The IN 013/2004 annexes of the month's advances, payments and personnel expense (08, 09,
// 17, 19, 20): their header names the month by its name, their place line is the client's
// city beside the print date, and the expense ordinator handed over prints above the
// signatures when there is one. Their period comes from the month and the exercise year.
class MonthlyListModule : public AnnexModule {
public:
    using AnnexModule::AnnexModule;

protected:
    void fillHeader() override;

    int exerciseYear() const;
    // The first day of the month, or 2 January for January.
    QDate periodStart() const;
    QDate periodEnd() const;
};

} // namespace qarvel::annexes
