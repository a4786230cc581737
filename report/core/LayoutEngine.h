#pragma once

#include "data/format/Formatter.h"
#include "report/core/BandPrinter.h"
#include "report/core/CompiledReport.h"
#include "report/core/PageSet.h"
#include "report/core/ReportEvents.h"
#include "report/core/ReportLayout.h"
#include "report/core/RuntimeState.h"
#include "report/core/TextMeasure.h"
#include "report/source/DataSource.h"

#include <QDateTime>
#include <QHash>

#include <deque>
#include <vector>

namespace qarvel::report {

// Paginates a report into pages of positioned primitives.
//
// Bands flow down the page between the page header and the page footer. A kept-together
// group that does not fit on the rest of a page is laid out again from the top of the next
// page: the engine remembers its state where the group began (pages, variables, changes made
// by handlers) and goes back to it, so page, group and report sums never count a row twice.
// Texts that print the page count are filled in once the last page is known.
class LayoutEngine {
public:
    LayoutEngine(const ReportLayout& layout, const QHash<QString, DataSource*>& pipelines,
                 const ReportEvents& events, const format::Formatter& formatter,
                 const QDateTime& printTime);
    ~LayoutEngine();
    LayoutEngine(const LayoutEngine&) = delete;
    LayoutEngine& operator=(const LayoutEngine&) = delete;

    PageSet run();

private:
    struct Frame {
        CompiledBody* body = nullptr;
        double x = 0;       // horizontal offset of a sub-report
        int openGroups = 0; // groups whose header printed and footer did not yet
        int row = -1;
    };
    struct Checkpoint;
    struct AfterPrint;
    struct MoveGroup {
        std::size_t checkpoint;
    };

    void runBody(CompiledBody& body, const std::vector<int>& rows, double x, bool isMain);
    void openGroups(Frame& frame, std::size_t depth, int from, bool forcedBreak,
                    std::size_t position, int previous, int row);
    void closeGroups(Frame& frame, int downTo, int previous);
    int breakLevel(const CompiledBody& body, int previous, int row) const;

    void printBand(Frame& frame, const CompiledBand& band, int row, bool takesRow);
    void placeSegment(const Frame& frame, const BandSegment& segment, int row, bool& rowPending);
    void drawSplitting(const BandPrinter::Plan& plan, double x, const CompiledBody& body, int row);
    void accumulate(CompiledBody& body, int row);
    void resetVariables(const CompiledBody* body, ResetScope scope, int group);
    void afterPrint(const CompiledBand& band, const CompiledBody& body, int row);
    void flushAfterPrint();

    void startPage();
    void finishPage();
    void breakPage(bool overflow);
    void fit(double height);
    int pageNumber() const { return int(m_pages.pages.size()); }
    std::vector<Primitive>& primitives() { return m_pages.pages.back().primitives; }

    void pushCheckpoint(const Frame& frame, std::size_t depth, int level, std::size_t position,
                        int previous);
    void commitCheckpoint();
    void restore(std::size_t index, Frame& frame, std::size_t& position, int& previous,
                 int& resumeLevel);

    CompiledReport m_report;
    RuntimeState m_state;
    TextMeasure m_measure;
    BandPrinter m_printer;
    const PageSetup& m_setup;
    QSizeF m_pageSize;
    double m_bodyBottom = 0;

    PageSet m_pages;
    std::deque<Frame> m_frames;
    std::vector<Checkpoint> m_checkpoints;
    std::vector<AfterPrint> m_afterPrint;
    double m_y = 0;
    bool m_pageHasContent = false;
    bool m_inPageSetup = false;
};

} // namespace qarvel::report
