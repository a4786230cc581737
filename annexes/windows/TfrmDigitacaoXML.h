#pragma once

#include "annexes/in13/TypedDataRegister.h"
#include "annexes/windows/DatasetGrid.h"
#include "annexes/windows/WindowErrors.h"

#include <QDialog>

#include <exception>
#include <functional>
#include <memory>

class QPushButton;

namespace qarvel::data {
class Interaction;
}

namespace qarvel::annexes {

// "Informações (QARVEL)": the rows of the typed-data file of Annex 06 (the month's) or 24 in
// a grid the user types into. Insert (or Down on the last row) adds a row, Ctrl+Delete
// removes one; "Carregar Dados" replaces the rows by a fresh pre-fill from the accounting
// database. Closing the window writes what was typed to the file.
class TfrmDigitacaoXML : public QDialog {
    Q_OBJECT
public:
    TfrmDigitacaoXML(data::Tdm& dm, data::Interaction& ui,
                     std::function<void(std::exception_ptr)> reportError,
                     QWidget* parent = nullptr);
    ~TfrmDigitacaoXML() override;

    // Anexo, Ano, Mes, VinGrupo and VinCodigo, filled by the main window.
    TypedDataFields& fields() { return m_register.fields; }
    TypedDataRegister& data() { return m_register; }

    void AbrirXML();
    void CriarXML() { m_register.CriarXML(); }
    void FecharXML();
    void BtnIniClick();
    void RzBitBtn3Click() { close(); }

    DatasetGrid* GridXML = nullptr;
    QPushButton* BtnIni = nullptr;
    QPushButton* RzBitBtn3 = nullptr;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dsXMLAfterInsert();
    void deleteCurrentRow();

    data::Interaction& m_ui;
    WindowErrors m_errors;
    TypedDataRegister m_register;
    std::unique_ptr<DatasetTableModel> m_model;
};

} // namespace qarvel::annexes
