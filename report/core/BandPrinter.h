#pragma once

#include "data/format/Formatter.h"
#include "report/core/CompiledReport.h"
#include "report/core/PageSet.h"
#include "report/core/RuntimeState.h"
#include "report/core/TextMeasure.h"

#include <QDateTime>
#include <QPointF>
#include <QRectF>
#include <QStringList>

#include <vector>

namespace qarvel::report {

// Places the items of a band stretch and turns them into primitives. One-line texts follow
// the fit rule (TextFit.h).
//
// Items lying below a stretching memo or a region move with its change of height: down when
// it grows, up when it shrinks or is hidden, so a hidden region leaves no gap. An item below
// several of them follows the one that pushes it furthest.
class BandPrinter {
public:
    struct Placed {
        const CompiledItem* item = nullptr;
        QRectF rect;       // relative to the stretch's top-left corner
        QStringList lines; // memos: the lines that print
    };
    struct Plan {
        double height = 0;
        std::vector<Placed> items;
    };

    BandPrinter(const CompiledReport& report, RuntimeState& state,
                const format::Formatter& formatter, TextMeasure& measure,
                const QDateTime& printTime);

    Plan plan(const BandSegment& segment, const CompiledBody& body, int row, int page) const;
    void draw(const Plan& plan, QPointF origin, const CompiledBody& body, int row, int page,
              std::vector<Primitive>& out) const;
    // A stretch without memos that grow or regions: items print where they are.
    void drawStatic(const BandSegment& segment, QPointF origin, const CompiledBody& body, int row,
                    int page, std::vector<Primitive>& out) const;

    // Fills in the texts that need the number of pages, printed as placeholders until the
    // layout knows it.
    void resolvePageTotals(PageSet& pages) const;

private:
    struct Entry;
    double planContainer(const std::vector<const CompiledItem*>& items, double height, double top,
                         const CompiledBody& body, int row, int page,
                         std::vector<Placed>& out) const;
    void drawItem(const CompiledItem& item, const QRectF& rect, const QStringList* lines,
                  const CompiledBody& body, int row, int page, std::vector<Primitive>& out) const;
    QStringList memoLines(const CompiledItem& item, const CompiledBody& body, int row, int page,
                          double width) const;
    QString rawText(const CompiledItem& item, const CompiledBody& body, int row, int page) const;
    QString pageTotalText(const CompiledItem& item, int page, int pageCount) const;
    void applyHandler(const CompiledItem& item, QString& text, const CompiledBody* body, int row,
                      int page) const;
    bool visible(const CompiledItem& item) const {
        return m_state.itemVisible[std::size_t(item.id)];
    }

    const CompiledReport& m_report;
    RuntimeState& m_state;
    const format::Formatter& m_formatter;
    TextMeasure& m_measure; // grows the smaller fonts that fitted texts need
    QDateTime m_printTime;
};

} // namespace qarvel::report
