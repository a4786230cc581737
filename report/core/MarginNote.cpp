/*
 * Stamps one small grey line of text onto every page already laid out, centred vertically in the
 * bottom margin and spanning the width between the side margins. All notes share one font style,
 * reused or appended once, so they point at the same font index.
 */
#include "report/core/MarginNote.h"

#include "report/core/TextFit.h"
#include "report/core/TextMeasure.h"

namespace qarvel::report {

void addMarginNote(PageSet& pages, const PageSetup& setup, const QString& text,
                   const QString& item) {
    if (text.isEmpty() || pages.pages.empty())
        return;
    FontStyle style;
    style.pointSize = kMarginNotePoints;
    style.color = QColor(0x40, 0x40, 0x40);
    // An equal style already in the list is reused, so repeated notes add no duplicate font entry;
    // the index is taken after any insertion, so it stays valid.
    auto font = std::find(pages.fonts.begin(), pages.fonts.end(), style);
    if (font == pages.fonts.end())
        font = pages.fonts.insert(pages.fonts.end(), style);
    const int index = int(font - pages.fonts.begin());
    TextMeasure measure(pages.fonts);
    const QMarginsF margins = setup.margins;
    for (Page& page : pages.pages) {
        Primitive note;
        note.kind = PrimitiveKind::Text;
        note.text = text;
        note.font = index;
        note.color = style.color;
        note.flags = Qt::AlignLeft | Qt::AlignVCenter;
        note.item = item;
        // Example: a 297 mm page, a 10 mm bottom margin and a 3 mm line height give top = 297 − 10
        // + 3.5 = 290.5, leaving 3.5 mm above and below the note.
        const double height = measure.lineHeight(index);
        // Centred in the bottom margin.
        const double top = page.size.height() - margins.bottom() + (margins.bottom() - height) / 2;
        note.rect = QRectF(margins.left(), top,
                           page.size.width() - margins.left() - margins.right(), height);
        fitToBox(measure, note);
        page.primitives.push_back(note);
    }
    // The measure's font list is copied back once every page is fitted, so the primitives index
    // the list the measure ended with.
    pages.fonts = measure.fonts();
}

} // namespace qarvel::report
