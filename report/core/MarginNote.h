#pragma once

#include "report/core/PageSet.h"
#include "report/core/PageSetup.h"

#include <QString>

namespace qarvel::report {

// The point size of a margin note.
constexpr double kMarginNotePoints = 5;

// Prints `text` in small type in the bottom margin of every page, across the width between the
// side margins, printed by the item `item`; the bands never print there, so the note meets
// nothing the layout placed. A note wider than the page is fitted as any one-line text.
void addMarginNote(PageSet& pages, const PageSetup& setup, const QString& text,
                   const QString& item);

} // namespace qarvel::report
