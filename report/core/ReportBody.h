#pragma once

#include "report/core/Band.h"

#include <QString>

#include <functional>
#include <vector>

namespace qarvel::report {

// What a report and each of its sub-reports have: the pipeline that drives the rows, the
// groups (outermost first) and the bands.
struct ReportBody {
    QString pipeline;
    std::vector<Group> groups;
    std::vector<Band> bands; // kept in printing order, see sortBands()

    Band* band(BandKind kind);
    const Band* band(BandKind kind) const;
    Group* group(const QString& name);
    const Group* group(const QString& name) const;

    // Title, page header, group headers outermost first, detail, group footers innermost
    // first, summary, page footer: the order in which the designer shows them.
    void sortBands();

    // Visits every item of the body, region children included, sub-reports excluded.
    void forEachItem(const std::function<void(Item&)>& visit);
    void forEachItem(const std::function<void(const Item&)>& visit) const;

    friend bool operator==(const ReportBody& a, const ReportBody& b) {
        return a.pipeline == b.pipeline && a.groups == b.groups && a.bands == b.bands;
    }
};

} // namespace qarvel::report
