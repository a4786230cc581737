#pragma once

#include "annexes/common/AnnexModule.h"

namespace qarvel::annexes {

// What the four managerial analysis reports share: one procedure called with the period from
// 1 January of the exercise to the last day of the reference month, a header naming the
// client (or the link group typed in the main window, whose figures are not filtered), the
// month's name and the city, and the caption of the small window that runs them.
class ManagerialReport : public AnnexModule {
public:
    // The title panel of the report's window.
    virtual QString windowCaption() const = 0;

protected:
    ManagerialReport(ModuleContext& context, AnnexDeclaration declaration);
    // The declaration the four share: the procedure's rows in "qrEmpenhos" behind
    // "ppDBPipeline1", the header labels "Nome", "MesRef" and "cidade".
    static AnnexDeclaration managerialDeclaration(const char* module, const char* templateFile,
                                                  const char* listingModel);

    void addStatementValues(StatementValues& values) const override;
    void fillHeader() override;
    QString headerName() const override;

    int exerciseYear() const;
    QDate periodStart() const;
    QDate periodEnd() const;
};

} // namespace qarvel::annexes
