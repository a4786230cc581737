#pragma once

#include "annexes/common/AnnexWindows.h"
#include "annexes/common/ModuleContext.h"

namespace qarvel::annexes {

// The register windows where there are no windows (the command line): the typed data of
// Annexes 06 and 24 and the councillors' register are read from their files as they are,
// never created, pre-filled or edited. A file that does not exist yet stops the command with a
// message naming it. The managerial reports print without their window.
class FileAnnexWindows : public AnnexWindows {
public:
    explicit FileAnnexWindows(ModuleContext& context) : m_context(context) {}

    std::unique_ptr<TypedDataWindow> TfrmDigitacaoXML() override;
    RunResult TFrmVereador(const CouncillorsRequest& request, const Printed& printed) override;
    // No window to show: the report prints at once.
    void TFrmGerAnalise(AnnexModule& module) override;

private:
    ModuleContext& m_context;
};

} // namespace qarvel::annexes
