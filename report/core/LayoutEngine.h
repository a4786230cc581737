#pragma once

#include "data/format/Formatter.h"
#include "report/core/BandPrinter.h"
#include "report/core/CompiledReport.h"
#include "report/core/LayoutProgress.h"
#include "report/core/PageSet.h"
#include "report/core/ReportEvents.h"
#include "report/core/ReportLayout.h"
#include "report/core/RuntimeState.h"
#include "report/core/TextMeasure.h"
#include "report/source/DataSource.h"

#include <QDateTime>
#include <QHash>

#include <deque>
#include <memory>
#include <vector>

namespace qarvel::report {

// Paginates a report into pages of positioned primitives.
//
// Bands flow down the page between the page header and the page footer. A kept-together
// group that does not fit on the rest of a page is laid out again from the top of the next
// page: the engine remembers its state where the group began (pages, variables, changes made
// by handlers) and goes back to it, so page, group and report sums never count a row twice.
// A group that does not fit on a whole page either is laid out once more where it first
// began and split across pages, so a long group never leaves a half-empty page behind.
// A group header never ends a page: when the group's first row does not follow it there, the
// header moves to the next page with it. Headers of groups that reprint them open every page
// the group continues on.
// Texts that print the page count are filled in once the last page is known.
class LayoutEngine {
public:
    LayoutEngine(const ReportLayout& layout, const QHash<QString, DataSource*>& pipelines,
                 const ReportEvents& events, const format::Formatter& formatter,
                 const QDateTime& printTime, const LayoutProgress& progress = LayoutProgress());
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
        std::size_t depth = 0; // 0 for the main body, then one per sub-report level
    };
    struct Checkpoint;
    struct AfterPrint;
    // How the groups from a level open again after the engine went back to a checkpoint.
    enum class Resume {
        Moved,       // on the next page, kept together
        HeaderMoved, // on the next page, its header with its first row
        Split,       // where it began, split across pages: it fits on no page
        AsItComes,   // where it began: not even its header and first row fit on a page
    };
    struct MoveGroup {
        std::size_t checkpoint;
        Resume resume;
    };

    void runBody(CompiledBody& body, const std::vector<int>& rows, double x, bool isMain);
    void openGroups(Frame& frame, std::size_t depth, int from, const Resume* resume,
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
                        int previous, bool keepTogether);
    void commitCheckpoint();
    // The group headers of a body are settled once its first row after them printed.
    void dropHeaderCheckpoints(std::size_t depth);
    void restore(const MoveGroup& move, Frame& frame, std::size_t& position, int& previous,
                 int& resumeLevel);
    void checkCancel() const;

    CompiledReport m_report;
    RuntimeState m_state;
    TextMeasure m_measure;
    BandPrinter m_printer;
    const PageSetup& m_setup;
    const LayoutProgress& m_progress;
    QSizeF m_pageSize;
    double m_bodyBottom = 0;

    PageSet m_pages;
    std::deque<Frame> m_frames;
    std::vector<Checkpoint> m_checkpoints;
    // Where a group being moved to the next page began, until its new checkpoint takes it.
    std::unique_ptr<Checkpoint> m_movedFrom;
    std::vector<AfterPrint> m_afterPrint;
    double m_y = 0;
    bool m_pageHasContent = false;
    bool m_inPageSetup = false;
};

} // namespace qarvel::report
