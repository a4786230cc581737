/*
 * Lays out a compiled report into pages. run() feeds the main body's rows to runBody(), which
 * prints title, group headers, detail, footers and summary, and printBand() recurses into
 * sub-report bodies. Bands are placed segment by segment; fit() breaks the page when a segment
 * does not fit, and breakPage() may instead throw MoveGroup to a checkpoint pushed when a group
 * opened, rolling pages, primitives, variables and queued after-print handlers back so the group
 * restarts elsewhere. After-print handlers wait in a queue while any rollback is still possible.
 */
#include "report/core/LayoutEngine.h"

#include "report/core/EngineContext.h"
#include "report/core/VariableMath.h"

#include <algorithm>
#include <numeric>

namespace qarvel::report {

namespace {

// Tolerance for position comparisons, so a band that exactly fits does not break the page through
// rounding.
constexpr double kEpsilon = 1e-6;
// Rows laid out between two looks at whether the user asked to stop, besides one per page.
constexpr std::size_t kRowsPerCancelCheck = 256;

// The context of an after-print handler that runs once its band is sure to stay where it
// printed: the values are those the band printed with.
class PrintedContext : public PrintContext {
public:
    // Reads variables from the vector it is given: for queued handlers that is the copy taken when
    // the band printed.
    PrintedContext(const CompiledReport& report, const CompiledBody& body, int row, int page,
                   const std::vector<QVariant>& variables)
        : m_report(report), m_body(body), m_row(row), m_page(page), m_variables(variables) {}

    QVariant value(const QString& field) const override { return m_body.rows.value(m_row, field); }
    QVariant variable(const QString& name) const override {
        const int slot = m_report.variableByName.value(name, -1);
        return slot < 0 ? QVariant() : m_variables[std::size_t(slot)];
    }
    int pageNumber() const override { return m_page; }

private:
    const CompiledReport& m_report;
    const CompiledBody& m_body;
    int m_row;
    int m_page;
    const std::vector<QVariant>& m_variables;
};

// Sum and count start at integer 0; custom variables start invalid, leaving the first value to the
// handler.
QVariant initialValue(VariableCalc calc) {
    return calc == VariableCalc::Custom ? QVariant() : QVariant(qlonglong(0));
}

} // namespace

// All needed to undo layout back to where a group opened: the row position in its body, page and
// primitive counts, y, the whole run-time state and the number of queued after-print events.
struct LayoutEngine::Checkpoint {
    std::size_t depth = 0;
    int level = 0;
    std::size_t position = 0;
    int previous = -1;
    int openGroups = 0;
    std::size_t pageCount = 0;
    std::size_t primitiveCount = 0;
    double y = 0;
    bool pageHadContent = false;
    RuntimeState state;
    std::size_t afterPrintCount = 0;
    // The whole group stays together; otherwise only its header with its first row.
    bool keepTogether = true;
    // Set when the group moved here from the page where it began: where that was.
    std::unique_ptr<Checkpoint> movedFrom;
};

// An after-print call held back until its band can no longer move, with the variables as they were
// when it printed.
struct LayoutEngine::AfterPrint {
    const CompiledBand* band = nullptr;
    const CompiledBody* body = nullptr;
    int row = -1;
    int page = 0;
    std::vector<QVariant> variables;
};

LayoutEngine::LayoutEngine(const ReportLayout& layout, const QHash<QString, DataSource*>& pipelines,
                           const ReportEvents& events, const format::Formatter& formatter,
                           const QDateTime& printTime, const LayoutProgress& progress)
    : m_report(layout, pipelines, events), m_measure(m_report.fonts),
      m_printer(m_report, m_state, formatter, m_measure, printTime), m_setup(layout.page),
      m_progress(progress), m_pageSize(layout.page.pageSize()) {
    m_state.init(m_report);
    const CompiledBand* footer = m_report.main().pageFooter;
    // The body area ends above the main page footer, whose height is reserved on every page.
    m_bodyBottom =
        m_pageSize.height() - m_setup.margins.bottom() - (footer ? footer->band->height : 0);
}

LayoutEngine::~LayoutEngine() = default;

PageSet LayoutEngine::run() {
    for (std::size_t slot = 0; slot < m_report.variables.size(); ++slot)
        m_state.variables[slot] = initialValue(m_report.variables[slot].calc);
    CompiledBody& main = m_report.main();
    // A main body without a pipeline is laid out once with row 0, so its bands print a single
    // time.
    std::vector<int> rows(main.hasPipeline ? std::size_t(main.rows.rowCount()) : 1);
    std::iota(rows.begin(), rows.end(), 0);
    runBody(main, rows, 0, true);
    flushAfterPrint();
    m_printer.resolvePageTotals(m_pages);
    m_pages.fonts = m_measure.fonts();
    return std::move(m_pages);
}

void LayoutEngine::runBody(CompiledBody& body, const std::vector<int>& rows, double x,
                           bool isMain) {
    // The depth is the frame's index in m_frames; checkpoints and MoveGroup use it to find the
    // body they belong to.
    m_frames.push_back(Frame{&body, x, 0, rows.empty() ? -1 : rows.front(), m_frames.size()});
    // The frame goes however the body ends, a group moved to the next page included.
    struct Pop {
        std::deque<Frame>& frames;
        ~Pop() { frames.pop_back(); }
    } pop{m_frames};
    Frame& frame = m_frames.back();
    const std::size_t depth = frame.depth;

    // Report-scoped variables of this body restart each time it runs, so a sub-report totals only
    // the rows of this printing.
    resetVariables(&body, ResetScope::Report, -1);
    if (isMain)
        startPage();
    const bool empty = rows.empty();
    // An empty sub-report prints nothing, not even its title, unless printWhenEmpty is set.
    if (empty && !isMain && !body.printWhenEmpty)
        return;
    if (body.title) {
        printBand(frame, *body.title, frame.row, false);
        if (body.title->band->newPage)
            breakPage(false);
    }

    std::size_t position = 0;
    int previous = -1;
    // resumeLevel >= 0 means the loop restarts after a MoveGroup: the group at that level reopens
    // with the stored Resume instead of comparing rows.
    int resumeLevel = -1;
    Resume resume = Resume::Moved;
    while (!empty) {
        try {
            for (; position < rows.size(); ++position) {
                if (position % kRowsPerCancelCheck == 0)
                    checkCancel();
                const int row = rows[position];
                int level = 0;
                const Resume* resuming = nullptr;
                if (resumeLevel >= 0) {
                    level = resumeLevel;
                    resumeLevel = -1;
                    resuming = &resume;
                } else if (previous >= 0) {
                    // Groups close and reopen from the first one whose field changed: with groups
                    // on region and city, a city change gives level 1, so only the city footer and
                    // header print.
                    level = breakLevel(body, previous, row);
                    closeGroups(frame, level, previous);
                }
                openGroups(frame, depth, level, resuming, position, previous, row);
                frame.row = row;
                if (body.detail)
                    printBand(frame, *body.detail, row, true);
                else
                    accumulate(body, row);
                // Once a detail row printed under its headers, header-only checkpoints at this
                // depth are settled.
                dropHeaderCheckpoints(depth);
                previous = row;
            }
            closeGroups(frame, 0, previous);
            break;
        } catch (const MoveGroup& move) {
            // A MoveGroup for an outer body's checkpoint passes up, popping this frame, until the
            // body owning the checkpoint catches it.
            if (m_checkpoints[move.checkpoint].depth != depth)
                throw;
            // position and previous rewind to the group's start and the while loop runs the rows
            // again from there.
            restore(move, frame, position, previous, resumeLevel);
            resume = move.resume;
        }
    }

    // A blank report (no rows) prints its headers only.
    if (body.summary && !(isMain && empty)) {
        if (body.summary->band->newPage && m_pageHasContent)
            breakPage(false);
        // The summary prints with the last row as its row, -1 when there were none.
        printBand(frame, *body.summary, previous, false);
    }
    if (isMain)
        finishPage();
}

// Returns the first group whose field differs between the two rows, or the group count when none
// differs.
int LayoutEngine::breakLevel(const CompiledBody& body, int previous, int row) const {
    for (std::size_t g = 0; g < body.groups.size(); ++g) {
        const int column = body.groups[g].column;
        if (!(body.rows.value(previous, column) == body.rows.value(row, column)))
            return int(g);
    }
    return int(body.groups.size());
}

void LayoutEngine::openGroups(Frame& frame, std::size_t depth, int from, const Resume* resume,
                              std::size_t position, int previous, int row) {
    CompiledBody& body = *frame.body;
    for (int g = from; g < int(body.groups.size()); ++g) {
        const CompiledGroup& group = body.groups[std::size_t(g)];
        const bool resumed = g == from && resume;
        // Moved and HeaderMoved restart the group on a new page; Split and AsItComes continue
        // where the group first began, since a fresh page did not hold it either.
        if (resumed && (*resume == Resume::Moved || *resume == Resume::HeaderMoved))
            breakPage(false);
        else if (!resumed && group.group->newPage && m_pageHasContent)
            breakPage(false);
        bool keepTogether = group.group->keepTogether;
        bool keepHeader = group.header != nullptr;
        // A resumed group other than Moved is no longer kept whole; AsItComes also takes no header
        // checkpoint, so the group flows on.
        if (resumed && *resume != Resume::Moved)
            keepTogether = false;
        if (resumed && *resume == Resume::AsItComes)
            keepHeader = false;
        if (keepTogether || keepHeader)
            pushCheckpoint(frame, depth, g, position, previous, keepTogether);
        resetVariables(&body, ResetScope::Group, g);
        frame.row = row;
        if (group.header)
            printBand(frame, *group.header, row, false);
        frame.openGroups = g + 1;
    }
}

void LayoutEngine::closeGroups(Frame& frame, int downTo, int previous) {
    CompiledBody& body = *frame.body;
    // Footers print from the innermost open group outwards, each with the closing group's last
    // row.
    for (int g = frame.openGroups - 1; g >= downTo; --g) {
        const CompiledGroup& group = body.groups[std::size_t(g)];
        frame.row = previous;
        if (group.footer)
            printBand(frame, *group.footer, previous, false);
        frame.openGroups = g;
        // A group split because it fits on no page has no checkpoint of its own.
        if (!m_checkpoints.empty() && m_checkpoints.back().depth == frame.depth &&
            m_checkpoints.back().level == g)
            commitCheckpoint();
    }
}

void LayoutEngine::printBand(Frame& frame, const CompiledBand& band, int row, bool takesRow) {
    CompiledBody& body = *frame.body;
    m_state.currentRow[std::size_t(body.id)] = row;
    char& shown = m_state.bandVisible[std::size_t(band.id)];
    // The handler runs for hidden bands too: it is where a module shows them again.
    if (band.before) {
        EngineContext context(m_report, m_state, &body, row, pageNumber(), &band);
        (*band.before)(context);
    }
    // A hidden detail band still counts its row into the variables.
    if (!shown) {
        if (takesRow)
            accumulate(body, row);
        return;
    }
    // The row is counted just before the first segment is placed, after any break fit() makes, so
    // page-reset variables count it on the page where it prints.
    bool rowPending = takesRow;
    for (const BandSegment& segment : band.segments) {
        placeSegment(frame, segment, row, rowPending);
        const CompiledItem* sub = segment.subReportAfter;
        // Sub-reports do not run during page setup or when a handler hid their item; they are
        // offset by the item's x within the band.
        if (sub && !m_inPageSetup && m_state.itemVisible[std::size_t(sub->id)]) {
            const std::vector<int> rows = m_report.subReportRows(*sub, body, row);
            runBody(*sub->subReport, rows, frame.x + sub->item->geometry.x(), false);
        }
    }
    afterPrint(band, body, row);
}

void LayoutEngine::placeSegment(const Frame& frame, const BandSegment& segment, int row,
                                bool& rowPending) {
    CompiledBody& body = *frame.body;
    const double x = m_setup.margins.left() + frame.x;
    if (segment.isStatic) {
        fit(segment.height);
        if (rowPending) {
            accumulate(body, row);
            rowPending = false;
        }
        m_printer.drawStatic(segment, QPointF(x, m_y), body, row, pageNumber(), primitives());
        m_y += segment.height;
    } else {
        const BandPrinter::Plan plan = m_printer.plan(segment, body, row, pageNumber());
        fit(plan.height);
        if (rowPending) {
            accumulate(body, row);
            rowPending = false;
        }
        // A segment still too tall after fit() is taller than a fresh page leaves, so it is split
        // across pages; page headers and footers are always drawn whole.
        if (m_inPageSetup || m_y + plan.height <= m_bodyBottom + kEpsilon) {
            m_printer.draw(plan, QPointF(x, m_y), body, row, pageNumber(), primitives());
            m_y += plan.height;
        } else {
            drawSplitting(plan, x, body, row);
        }
    }
    // Page setup bands and zero-height segments are not content, so fit() and the group and
    // summary newPage rules do not break a page holding only headers.
    if (!m_inPageSetup && segment.height > 0)
        m_pageHasContent = true;
}

// A stretch taller than a whole page continues on the next ones, cut between primitives.
void LayoutEngine::drawSplitting(const BandPrinter::Plan& plan, double x, const CompiledBody& body,
                                 int row) {
    // The whole plan is drawn at y 0 into a side list, then primitives move onto successive pages,
    // each kept whole on one page.
    std::vector<Primitive> pending;
    m_printer.draw(plan, QPointF(x, 0), body, row, pageNumber(), pending);
    double offset = 0;
    std::vector<char> placed(pending.size(), 0);
    std::size_t remaining = pending.size();
    for (;;) {
        const double available = m_bodyBottom - m_y;
        // cut is the plan y where this page ends; it moves up to the top of any primitive
        // straddling it, repeating because a raised cut can make another straddle.
        double cut = offset + std::max(available, 0.0);
        for (bool moved = true; moved;) {
            moved = false;
            for (std::size_t i = 0; i < pending.size(); ++i) {
                const QRectF r = pending[i].rect.normalized();
                // Primitives starting at the offset never raise the cut, so one taller than a page
                // cannot stop the cut moving forward.
                if (!placed[i] && r.top() > offset + kEpsilon && r.top() < cut - kEpsilon &&
                    r.bottom() > cut + kEpsilon) {
                    cut = r.top();
                    moved = true;
                }
            }
        }
        // With no room left, everything remaining goes on this page, so the loop always ends.
        const bool last = available <= kEpsilon;
        for (std::size_t i = 0; i < pending.size(); ++i) {
            const QRectF r = pending[i].rect.normalized();
            if (placed[i] || (!last && r.top() >= cut - kEpsilon && r.top() > offset + kEpsilon))
                continue;
            Primitive p = pending[i];
            // Shifts from plan coordinates to the page: offset is where this page's part begins in
            // the plan.
            p.rect.translate(0, m_y - offset);
            primitives().push_back(std::move(p));
            placed[i] = 1;
            --remaining;
        }
        if (remaining == 0) {
            // The band advances by what is left of its height, but no further than the page
            // bottom.
            m_y += std::min(plan.height - offset, std::max(available, 0.0));
            return;
        }
        m_y += cut - offset;
        m_pageHasContent = true;
        offset = cut;
        breakPage(true);
    }
}

void LayoutEngine::accumulate(CompiledBody& body, int row) {
    for (int index : body.variables) {
        const VariableSlot& slot = m_report.variables[std::size_t(index)];
        QVariant& value = m_state.variables[std::size_t(index)];
        switch (slot.calc) {
        case VariableCalc::Sum:
            value = addToSum(value, body.rows.value(row, slot.column));
            break;
        case VariableCalc::Count: {
            const QVariant& field = body.rows.value(row, slot.column);
            // Count adds 1 per row when countsAll, otherwise only where the field is valid and not
            // null: values 5, null, 7 count 3 or 2.
            if (slot.countsAll || (field.isValid() && !field.isNull()))
                value = value.toLongLong() + 1;
            break;
        }
        case VariableCalc::Custom:
            if (slot.onCalc) {
                EngineContext context(m_report, m_state, &body, row, pageNumber());
                // The handler gets a copy of the current value and its result replaces it; without
                // a handler the value stays.
                value = (*slot.onCalc)(QVariant(value), context);
            }
            break;
        }
    }
}

void LayoutEngine::resetVariables(const CompiledBody* body, ResetScope scope, int group) {
    for (std::size_t index = 0; index < m_report.variables.size(); ++index) {
        const VariableSlot& slot = m_report.variables[index];
        // Page resets apply to the variables of every body; report and group resets only to the
        // given body's, group ones only for that group index.
        if (slot.reset != scope || (scope != ResetScope::Page && slot.body != body))
            continue;
        if (scope == ResetScope::Group && slot.group != group)
            continue;
        m_state.variables[index] = initialValue(slot.calc);
    }
}

void LayoutEngine::afterPrint(const CompiledBand& band, const CompiledBody& body, int row) {
    if (!band.after)
        return;
    // Handlers run at once only when nothing can be rolled back; otherwise they are queued with
    // the page and a copy of the variables.
    if (m_checkpoints.empty() && !m_movedFrom) {
        PrintedContext context(m_report, body, row, pageNumber(), m_state.variables);
        (*band.after)(context);
        return;
    }
    m_afterPrint.push_back(AfterPrint{&band, &body, row, pageNumber(), m_state.variables});
}

void LayoutEngine::flushAfterPrint() {
    std::vector<AfterPrint> due;
    // Swapped out first, so m_afterPrint is empty while the queued handlers run.
    due.swap(m_afterPrint);
    for (const AfterPrint& event : due) {
        PrintedContext context(m_report, *event.body, event.row, event.page, event.variables);
        (*event.band->after)(context);
    }
}

void LayoutEngine::startPage() {
    Page page;
    page.size = m_pageSize;
    m_pages.pages.push_back(std::move(page));
    if (m_progress.pagesLaidOut)
        m_progress.pagesLaidOut(pageNumber());
    checkCancel();
    m_y = m_setup.margins.top();
    m_pageHasContent = false;
    resetVariables(nullptr, ResetScope::Page, -1);

    // While set, fit() never breaks, sub-reports are skipped and nothing counts as page content.
    m_inPageSetup = true;
    Frame& main = m_frames.front();
    if (main.body->pageHeader)
        printBand(main, *main.body->pageHeader, main.row, false);
    // Open groups of every frame, main body and running sub-reports alike, reprint their headers
    // when reprintHeader is set.
    for (Frame& frame : m_frames) {
        for (int g = 0; g < frame.openGroups; ++g) {
            const CompiledGroup& group = frame.body->groups[std::size_t(g)];
            if (group.group->reprintHeader && group.header)
                printBand(frame, *group.header, frame.row, false);
        }
    }
    m_inPageSetup = false;
}

void LayoutEngine::finishPage() {
    Frame& main = m_frames.front();
    const CompiledBand* footer = main.body->pageFooter;
    if (!footer)
        return;
    // The footer sits at a fixed place above the bottom margin, whatever y the page reached.
    m_y = m_pageSize.height() - m_setup.margins.bottom() - footer->band->height;
    m_inPageSetup = true;
    printBand(main, *footer, main.row, false);
    m_inPageSetup = false;
}

void LayoutEngine::breakPage(bool overflow) {
    if (overflow) {
        // The outermost kept-together group that began on this page below other content moves
        // to the next page; one that moved here and still overflows does not fit on any page
        // and goes back to where it began.
        for (std::size_t i = 0; i < m_checkpoints.size(); ++i) {
            const Checkpoint& checkpoint = m_checkpoints[i];
            // Only a checkpoint taken on the current page can move or be split.
            if (checkpoint.pageCount != m_pages.pages.size())
                continue;
            if (checkpoint.pageHadContent)
                throw MoveGroup{i, checkpoint.keepTogether ? Resume::Moved : Resume::HeaderMoved};
            if (checkpoint.movedFrom)
                throw MoveGroup{i, checkpoint.keepTogether ? Resume::Split : Resume::AsItComes};
        }
    }
    finishPage();
    startPage();
}

void LayoutEngine::fit(double height) {
    // No break on a page without content: a new page would give no more room.
    if (m_inPageSetup || !m_pageHasContent || m_y + height <= m_bodyBottom + kEpsilon)
        return;
    breakPage(true);
}

void LayoutEngine::pushCheckpoint(const Frame& frame, std::size_t depth, int level,
                                  std::size_t position, int previous, bool keepTogether) {
    Checkpoint checkpoint;
    checkpoint.depth = depth;
    checkpoint.level = level;
    checkpoint.position = position;
    checkpoint.previous = previous;
    checkpoint.openGroups = frame.openGroups;
    checkpoint.pageCount = m_pages.pages.size();
    checkpoint.primitiveCount = primitives().size();
    checkpoint.y = m_y;
    checkpoint.pageHadContent = m_pageHasContent;
    checkpoint.state = m_state;
    checkpoint.afterPrintCount = m_afterPrint.size();
    checkpoint.keepTogether = keepTogether;
    // A group arriving after a move takes over the record of where it began, so a second overflow
    // can send it back there.
    checkpoint.movedFrom = std::move(m_movedFrom);
    m_checkpoints.push_back(std::move(checkpoint));
}

void LayoutEngine::commitCheckpoint() {
    m_checkpoints.pop_back();
    if (m_checkpoints.empty())
        flushAfterPrint();
}

void LayoutEngine::dropHeaderCheckpoints(std::size_t depth) {
    // Removes every header-only checkpoint of this depth, wherever it lies in the stack.
    const auto settled = std::remove_if(
        m_checkpoints.begin(), m_checkpoints.end(), [depth](const Checkpoint& checkpoint) {
            return checkpoint.depth == depth && !checkpoint.keepTogether;
        });
    if (settled == m_checkpoints.end())
        return;
    m_checkpoints.erase(settled, m_checkpoints.end());
    if (m_checkpoints.empty())
        flushAfterPrint();
}

void LayoutEngine::restore(const MoveGroup& move, Frame& frame, std::size_t& position,
                           int& previous, int& resumeLevel) {
    // The target checkpoint and every one taken after it are discarded.
    Checkpoint checkpoint = std::move(m_checkpoints[move.checkpoint]);
    m_checkpoints.erase(m_checkpoints.begin() + std::ptrdiff_t(move.checkpoint),
                        m_checkpoints.end());
    // Split and AsItComes roll back to where the group first began; the others record the
    // checkpoint in m_movedFrom and roll back to it, so the group replays after a page break.
    if (move.resume == Resume::Split || move.resume == Resume::AsItComes) {
        Checkpoint began = std::move(*checkpoint.movedFrom);
        checkpoint = std::move(began);
        m_movedFrom.reset();
    } else {
        m_movedFrom = std::make_unique<Checkpoint>();
        Checkpoint& began = *m_movedFrom;
        began.depth = checkpoint.depth;
        began.level = checkpoint.level;
        began.position = checkpoint.position;
        began.previous = checkpoint.previous;
        began.openGroups = checkpoint.openGroups;
        began.pageCount = checkpoint.pageCount;
        began.primitiveCount = checkpoint.primitiveCount;
        began.y = checkpoint.y;
        began.pageHadContent = checkpoint.pageHadContent;
        began.state = checkpoint.state;
        began.afterPrintCount = checkpoint.afterPrintCount;
        began.keepTogether = checkpoint.keepTogether;
    }
    // Pages, primitives and queued handlers are cut back to their counts at the checkpoint.
    m_pages.pages.resize(checkpoint.pageCount);
    primitives().resize(checkpoint.primitiveCount);
    m_y = checkpoint.y;
    m_pageHasContent = checkpoint.pageHadContent;
    m_state = std::move(checkpoint.state);
    m_afterPrint.resize(checkpoint.afterPrintCount);
    m_inPageSetup = false;
    frame.openGroups = checkpoint.openGroups;
    position = checkpoint.position;
    previous = checkpoint.previous;
    // Makes runBody reopen the group at this level with the stored Resume on its next pass.
    resumeLevel = checkpoint.level;
}

void LayoutEngine::checkCancel() const {
    // LayoutCancelled is not caught in this file; it leaves run() through every nested body.
    if (m_progress.cancelRequested && m_progress.cancelRequested())
        throw LayoutCancelled();
}

} // namespace qarvel::report
