#pragma once

#include "checks/AnnexData.h"
#include "checks/CheckResult.h"

#include <functional>
#include <vector>

namespace qarvel::checks {

// One figure of a check: what it is and how it is read from the annexes.
struct Figure {
    QString label;
    std::function<format::Money(AnnexData&)> value;
};

// A named check of the month, as data: two figures that must agree (or a rate that must reach
// its minimum), why a selection makes them incomparable, and what the result adds in words.
struct CheckDefinition {
    QString id;
    QString name;
    QString description;
    CheckKind kind = CheckKind::Agreement;
    Figure first;
    Figure second;
    // Empty when the figures compare for this selection; else why not.
    std::function<QString(AnnexData&)> notApplicable;
    // Figures behind the result (amounts of a rate, lines left out); may be empty.
    std::function<QString(AnnexData&)> detail;
};

// Every check, in the order the table shows them.
const std::vector<CheckDefinition>& checkTable();

// The FUNDEB share that must pay the professionals of basic education, per cent: 60 % up to
// the exercise 2020, 70 % from 2021 on, when the new fund's law raised it.
int fundebProfessionalsMinimum(int year);

} // namespace qarvel::checks
