/*
 * Opens the program's register windows for the annex flow. TypedDataDialog adapts the typed-data
 * window to TypedDataWindow by forwarding each call and shows it modally. The councillors'
 * register is filled with the request, shown modally and reports how its last printing ended. A
 * managerial report prints behind its wait window, while any other module prints with no window.
 */
#include "annexes/windows/QtAnnexWindows.h"

#include "annexes/in22/ManagerialReport.h"
#include "annexes/windows/TFrmGerAnalise.h"
#include "annexes/windows/TFrmVereador.h"
#include "annexes/windows/TfrmDigitacaoXML.h"

#include <QPushButton>

namespace qarvel::annexes {

namespace {

// The typed-data window as the generation flow drives it.
class TypedDataDialog : public TypedDataWindow {
public:
    TypedDataDialog(data::Tdm& dm, data::Interaction& ui,
                    std::function<void(std::exception_ptr)> reportError, QWidget* parent)
        : m_window(dm, ui, std::move(reportError), parent) {}

    void setFields(const TypedDataFields& fields) override { m_window.fields() = fields; }
    void AbrirXML() override { m_window.AbrirXML(); }
    bool editable() const override { return true; }
    void ShowModal() override { m_window.exec(); }
    void FecharXML() override { m_window.FecharXML(); }

private:
    annexes::TfrmDigitacaoXML m_window;
};

} // namespace

std::unique_ptr<TypedDataWindow> QtAnnexWindows::TfrmDigitacaoXML() {
    return std::make_unique<TypedDataDialog>(m_context.dm, m_context.ui, m_reportError, m_parent);
}

RunResult QtAnnexWindows::TFrmVereador(const CouncillorsRequest& request, const Printed& printed) {
    annexes::TFrmVereador window(m_context, m_reportError, m_parent);
    window.fields = request;
    window.printed = printed;
    // The register window's constructor hides the print button; here it is shown.
    window.BtnImprimir->setVisible(true);
    // The visual style leaves the grid's own colours alone.
    window.DBGrid1->setProperty("tag", 99);
    window.FormShow();
    window.exec();
    // The dialog's result code is not used; the outcome is the last printing, Declined if the user
    // printed nothing.
    return window.lastPrint;
}

void QtAnnexWindows::TFrmGerAnalise(AnnexModule& module) {
    // Only a ManagerialReport gets the wait window; any other module prints directly.
    auto* report = dynamic_cast<ManagerialReport*>(&module);
    if (!report) {
        module.Imprimir();
        return;
    }
    // Shown while the report is produced, as the wait indicator; closed once it printed.
    annexes::TFrmGerAnalise window(*report, m_reportError, m_parent);
    window.show();
    // The print runs synchronously with no return to the event loop, so the window is painted now
    // or it would not be seen while the report is produced.
    window.repaint();
    window.SpeedButton1Click();
    window.close();
}

} // namespace qarvel::annexes
