#pragma once

#include "annexes/common/AnnexWindows.h"
#include "annexes/common/ModuleContext.h"
#include "annexes/common/TDmCadastros.h"
#include "annexes/in13/CouncillorsRegister.h"
#include "annexes/windows/DatasetGrid.h"
#include "annexes/windows/WindowErrors.h"

#include <QDialog>

#include <exception>
#include <functional>
#include <memory>

class QPushButton;

namespace qarvel::annexes {

// "Cadastro de Subsídios a Vereadores": the councillors' subsidies of Annex 21, kept in the
// register file, browsed and edited in a grid and printed from it. Browsing lets the user
// include, alter, delete and duplicate rows and print; editing ends with "Confirmar", which
// writes the file, or "Cancelar", which reads it again.
class TFrmVereador : public QDialog {
    Q_OBJECT
public:
    // `reportError` shows an error that a button ran into; the window stays open.
    TFrmVereador(ModuleContext& context, std::function<void(std::exception_ptr)> reportError,
                 QWidget* parent = nullptr);
    ~TFrmVereador() override;

    // What the main window hands over: month, its name, entity, link group and ordinator.
    CouncillorsRequest fields;
    // Called with Annex 21's module after each printing.
    AnnexWindows::Printed printed;
    // How the last printing ended; Declined before any.
    RunResult lastPrint = RunResult::Declined;

    // Creates the register module and loads the file; throws when the module cannot be
    // created (the window must not open then).
    void FormShow();

    void BtnIncluirClick();
    void btnalterarClick();
    void BtnExcluirClick();
    void BtnDuplicarRegClick();
    void BtnImprimirClick();
    void btnconfirmarClick();
    void btnfecharClick();

    DatasetGrid* DBGrid1 = nullptr;
    QPushButton* BtnIncluir = nullptr;
    QPushButton* btnalterar = nullptr;
    QPushButton* BtnExcluir = nullptr;
    QPushButton* BtnDuplicarReg = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QPushButton* btnconfirmar = nullptr;
    QPushButton* btnfechar = nullptr;

    bool editing() const { return m_editing; }

    void done(int result) override;

private:
    void setEditing(bool editing);
    bool hasRows(const QString& refusal);
    void saved(data::MessageIcon icon);

    ModuleContext& m_context;
    WindowErrors m_errors;
    std::unique_ptr<TDmCadastros> m_cadastros;
    std::unique_ptr<CouncillorsRegister> m_register;
    std::unique_ptr<DatasetTableModel> m_model;
    bool m_editing = false;
};

} // namespace qarvel::annexes
