#pragma once

#include "report/core/Report.h"

class QWidget;

namespace qarvel::report::ui {

// Plugs the windows into a report: the preview window for the "Screen" device (shown modally)
// and the print dialog for the "Printer" device.
void installWidgetDevices(Report& report, QWidget* parent = nullptr);

} // namespace qarvel::report::ui
