#pragma once

#include "report/core/ReportEvents.h"
#include "report/core/ReportLayout.h"
#include "report/core/RowCache.h"
#include "report/source/DataSource.h"

#include <QHash>
#include <QImage>
#include <QString>

#include <memory>
#include <vector>

namespace qarvel::report {

struct CompiledBody;

// An item with its names resolved once, so laying out a row looks nothing up by name.
struct CompiledItem {
    const Item* item = nullptr;
    int id = -1;                    // index of the item's run-time state
    int font = -1;                  // index into CompiledReport::fonts
    int column = -1;                // column of the band's rows for data items
    DataSource* external = nullptr; // data items bound to another pipeline's current row
    int variable = -1;              // variable items: slot
    const ReportEvents::TextHandler* onText = nullptr;
    QImage image;
    std::vector<CompiledItem> children;
    std::vector<const CompiledItem*> childList; // the children, as the planner takes them
    CompiledBody* subReport = nullptr;
    int masterColumn = -1; // sub-report link: column of the master row
};

// A stretch of a band between its sub-reports. A band without sub-reports is one segment.
struct BandSegment {
    double top = 0;
    double height = 0;
    std::vector<const CompiledItem*> items;
    bool isStatic = true; // no stretching memo and no region: nothing moves
    const CompiledItem* subReportAfter = nullptr;
};

struct CompiledBand {
    const Band* band = nullptr;
    int id = -1;
    CompiledBody* body = nullptr;
    std::vector<CompiledItem> items;
    std::vector<BandSegment> segments;
    const ReportEvents::BeforePrintHandler* before = nullptr;
    const ReportEvents::AfterPrintHandler* after = nullptr;
};

struct CompiledGroup {
    const Group* group = nullptr;
    int column = -1;
    CompiledBand* header = nullptr;
    CompiledBand* footer = nullptr;
};

struct CompiledBody {
    const ReportBody* body = nullptr;
    int id = -1;
    bool hasPipeline = false;
    RowCache rows;
    CompiledBand* title = nullptr;
    CompiledBand* pageHeader = nullptr;
    CompiledBand* detail = nullptr;
    CompiledBand* summary = nullptr;
    CompiledBand* pageFooter = nullptr;
    std::vector<CompiledGroup> groups;
    std::vector<std::unique_ptr<CompiledBand>> bands;
    std::vector<int> variables; // slots that take this body's rows
    // Sub-report link: the rows of each value of the detail field.
    int detailColumn = -1;
    QHash<QString, std::vector<int>> rowsByLink;
    bool printWhenEmpty = false;
};

struct VariableSlot {
    QString name;
    VariableCalc calc = VariableCalc::Sum;
    ResetScope reset = ResetScope::Report;
    int group = -1;        // index into its body's groups when reset is ResetScope::Group
    int column = -1;       // summed or counted field
    bool countsAll = true; // count: every row, not only rows where the field has a value
    const ReportEvents::CalcHandler* onCalc = nullptr;
    CompiledBody* body = nullptr;
};

// The layout with its pipelines read and every name resolved. Throws ReportError for a body
// whose pipeline is not connected, a group or variable naming what does not exist.
class CompiledReport {
public:
    CompiledReport(const ReportLayout& layout, const QHash<QString, DataSource*>& pipelines,
                   const ReportEvents& events);
    CompiledReport(const CompiledReport&) = delete;
    CompiledReport& operator=(const CompiledReport&) = delete;

    const ReportLayout& layout;
    std::vector<FontStyle> fonts;
    std::vector<VariableSlot> variables;
    QHash<QString, int> variableByName;
    std::vector<std::unique_ptr<CompiledBody>> bodies; // [0]: the main body
    std::vector<const CompiledItem*> itemsById;
    QHash<QString, std::vector<int>> itemIdsByName;
    int bandCount = 0;

    CompiledBody& main() const { return *bodies.front(); }
    // The rows of a sub-report for the master row (all rows when it has no link).
    std::vector<int> subReportRows(const CompiledItem& subReport, const CompiledBody& master,
                                   int masterRow) const;

    static QString linkKey(const QVariant& value);

private:
    CompiledBody* compileBody(const ReportBody& body, const Item* owner);
    void compileBand(CompiledBody& body, const Band& band);
    CompiledItem compileItem(CompiledBody& body, const Item& item);
    void buildSegments(CompiledBand& band);
    void indexItems(const CompiledItem& item);
    int fontIndex(const FontStyle& font);

    const QHash<QString, DataSource*>& m_pipelines;
    const ReportEvents& m_events;
    int m_nextItemId = 0;
};

} // namespace qarvel::report
