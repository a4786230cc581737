#pragma once

#include "report/core/PageSetup.h"
#include "report/core/ReportBody.h"

#include <QString>

namespace qarvel::report {

// The whole definition of a report: what a template file holds and what the designer edits.
struct ReportLayout {
    PageSetup page;
    ReportBody body;

    // The item or band of that name anywhere in the report, sub-reports included; nullptr
    // when there is none.
    Item* findItem(const QString& name);
    const Item* findItem(const QString& name) const;
    Band* findBand(const QString& name);
    const Band* findBand(const QString& name) const;

    // Every body of the report: the main one first, then each sub-report's, depth first.
    std::vector<ReportBody*> bodies();
    std::vector<const ReportBody*> bodies() const;

    friend bool operator==(const ReportLayout& a, const ReportLayout& b) {
        return a.page == b.page && a.body == b.body;
    }
    friend bool operator!=(const ReportLayout& a, const ReportLayout& b) { return !(a == b); }
};

} // namespace qarvel::report
