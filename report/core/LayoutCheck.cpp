/*
 * Inspects laid-out pages for text problems by measuring each text primitive again with the page
 * set's own fonts. textFitProblems() reports texts the fit rule cut or that are wider than their
 * box; overlappingTexts() works out where each text's glyphs fall and reports pairs that touch or
 * nearly touch. Both skip primitives without a font index and count pages from zero, adding one
 * only in the messages.
 */
#include "report/core/LayoutCheck.h"

#include "report/core/TextMeasure.h"

#include <algorithm>

namespace qarvel::report {

namespace {

// Absorbs rounding, so a text exactly as wide as its box, or lines that just meet, are not
// reported.
constexpr double kTolerance = 0.01; // millimetres
// Texts on one line closer than this read as one ("FunçãoSubFun").
constexpr double kMinimumGap = 0.3; // millimetres

} // namespace

QString TextFitProblem::describe() const {
    return QStringLiteral("página %1, %2: \"%3\" %4 (%5 mm numa caixa de %6 mm)")
        .arg(page + 1)
        .arg(item, text, cut ? QStringLiteral("cortado") : QStringLiteral("fora da caixa"))
        .arg(width, 0, 'f', 2)
        .arg(boxWidth, 0, 'f', 2);
}

std::vector<TextFitProblem> textFitProblems(const PageSet& pages) {
    const TextMeasure measure(pages.fonts);
    std::vector<TextFitProblem> problems;
    for (int page = 0; page < pages.pageCount(); ++page) {
        for (const Primitive& p : pages.pages[std::size_t(page)].primitives) {
            if (p.kind != PrimitiveKind::Text || p.font < 0)
                continue;
            const double width = measure.width(p.font, p.text);
            const bool cut = p.fit == TextFit::Cut;
            // A cut text is always reported, even when its measured width fits the box.
            if (cut || width > p.rect.width() + kTolerance)
                problems.push_back(
                    TextFitProblem{page, p.item, p.text, width, p.rect.width(), cut});
        }
    }
    return problems;
}

QString TextOverlap::describe() const {
    return QStringLiteral("página %1: %2 \"%3\" e %4 \"%5\" se tocam")
        .arg(page + 1)
        .arg(firstItem, firstText, secondItem, secondText);
}

namespace {

QRectF drawnArea(const TextMeasure& measure, const Primitive& p) {
    // Capped at the box width and then placed by alignment: a 30 mm text right-aligned in a 20 mm
    // box at x 100 spans 100 to 120.
    const double width = std::min(measure.width(p.font, p.text), p.rect.width());
    double left = p.rect.left();
    if (p.flags & Qt::AlignRight)
        left = p.rect.right() - width;
    else if (p.flags & Qt::AlignHCenter)
        left = p.rect.center().x() - width / 2;
    return QRectF(left, p.rect.top(), width, measure.glyphHeight(p.font));
}

} // namespace

std::vector<TextOverlap> overlappingTexts(const PageSet& pages) {
    const TextMeasure measure(pages.fonts);
    std::vector<TextOverlap> overlaps;
    for (int page = 0; page < pages.pageCount(); ++page) {
        std::vector<std::pair<QRectF, const Primitive*>> texts;
        for (const Primitive& p : pages.pages[std::size_t(page)].primitives) {
            if (p.kind == PrimitiveKind::Text && p.font >= 0 && !p.text.trimmed().isEmpty())
                texts.emplace_back(drawnArea(measure, p), &p);
        }
        // Sorting by top lets the inner loop stop at the first text starting below the current
        // one's bottom; a stable sort keeps primitive order for equal tops.
        std::stable_sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) {
            return a.first.top() < b.first.top();
        });
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const QRectF& a = texts[i].first;
            for (std::size_t j = i + 1; j < texts.size() && texts[j].first.top() < a.bottom();
                 ++j) {
                const QRectF& b = texts[j].first;
                // Horizontally the boxes are widened by the gap; vertically they must overlap by
                // more than the tolerance, so consecutive lines that only touch pass.
                if (a.left() < b.right() + kMinimumGap && b.left() < a.right() + kMinimumGap &&
                    a.bottom() - b.top() > kTolerance) {
                    overlaps.push_back(TextOverlap{page, texts[i].second->item,
                                                   texts[i].second->text, texts[j].second->item,
                                                   texts[j].second->text});
                }
            }
        }
    }
    return overlaps;
}

} // namespace qarvel::report
