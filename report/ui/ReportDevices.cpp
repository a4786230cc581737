/*
 * Registers two callbacks on the report. One shows the pages in a maximized modal preview window
 * that lives only during exec. The other runs the print dialog on the given printer and returns
 * whether the user accepted it.
 */
#include "report/ui/ReportDevices.h"

#include "report/ui/PreviewWindow.h"

#include <QPrintDialog>
#include <QPrinter>

namespace qarvel::report::ui {

void installWidgetDevices(Report& report, QWidget* parent) {
    report.setScreenPresenter([parent](Report& shown, const PageSet& pages) {
        PreviewWindow window(shown, pages, parent);
        window.setWindowState(Qt::WindowMaximized);
        window.exec();
    });
    report.setPrintDialog([parent](QPrinter& printer) {
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(QStringLiteral("Imprimir"));
        return dialog.exec() == QDialog::Accepted;
    });
}

} // namespace qarvel::report::ui
