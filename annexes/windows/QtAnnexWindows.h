#pragma once

#include "annexes/common/AnnexWindows.h"
#include "annexes/common/ModuleContext.h"

#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>

namespace qarvel::annexes {

// The register windows of the program: the typed-data window and the councillors' register,
// modal over `parent`, and the managerial reports' window. Errors a window's buttons run into go to
// `reportError`.
class QtAnnexWindows : public AnnexWindows {
public:
    QtAnnexWindows(ModuleContext& context, std::function<void(std::exception_ptr)> reportError,
                   QWidget* parent = nullptr)
        : m_context(context), m_reportError(std::move(reportError)), m_parent(parent) {}

    std::unique_ptr<TypedDataWindow> TfrmDigitacaoXML() override;
    RunResult TFrmVereador(const CouncillorsRequest& request, const Printed& printed) override;
    void TFrmGerAnalise(AnnexModule& module) override;

private:
    ModuleContext& m_context;
    std::function<void(std::exception_ptr)> m_reportError;
    QPointer<QWidget> m_parent;
};

} // namespace qarvel::annexes
