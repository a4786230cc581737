#pragma once

#include "report/core/ReportBody.h"

#include <QString>

namespace qarvel::report::ui {

// The Portuguese names the designer shows for kinds of items and bands.
QString itemKindCaption(ItemKind kind);
QString bandCaption(const Band& band, const ReportBody& body);
// What an item shows inside its box in the designer.
QString designText(const Item& item);
QString systemVariableCaption(SystemVariableKind kind);

} // namespace qarvel::report::ui
