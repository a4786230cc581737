#pragma once

#include "annexes/common/RunResult.h"

#include <QString>

#include <functional>
#include <memory>

namespace qarvel::annexes {

class AnnexModule;

// What the main window hands to the typed-data window of Annexes 06 and 24 before it opens
// its data.
struct TypedDataFields {
    QString Anexo;     // "06" or "24"
    QString Ano;       // the exercise year
    QString Mes;       // month number without leading zero
    QString VinGrupo;  // the link group box as typed
    QString VinCodigo; // the link code box as typed
};

// The typed-data window TfrmDigitacaoXML as the generation flow drives it.
class TypedDataWindow {
public:
    virtual ~TypedDataWindow() = default;

    virtual void setFields(const TypedDataFields& fields) = 0;
    // Prepares the annex's rows (the file, and in the window the pre-fill of an empty period).
    virtual void AbrirXML() = 0;
    // Whether the user can edit the rows here; when not, "Deseja editar as informações?" is
    // answered No without asking.
    virtual bool editable() const = 0;
    // Shows the window modally; closing it keeps what was typed in the file.
    virtual void ShowModal() = 0;
    // Posts a pending row and closes the data.
    virtual void FecharXML() = 0;
};

// What the main window hands to the councillors' register window.
struct CouncillorsRequest {
    int Tag = 0;      // reference month, 1 to 12; 0 prints every row
    QString MesDescr; // the month's name
    QString LGRUPO;   // the link group's name
    QString ENTIDADE;
    QString ENTIDADENOME;
    QString VarOrdenaDespesaNome;
    QString VarOrdenaDespesaCargo;
    QString VarOrdenaDespesaCPF;
    QString year;         // the exercise year, for publishing
    QString monthBoxText; // the month box text, handed to publishing
};

// The windows of the commands that are not a plain annex: the typed-data window of Annexes 06
// and 24, the councillors' register of Annex 21 and the managerial analysis windows. The
// program shows real windows; the command line only reads the files those windows keep and
// prints the analysis reports straight away.
class AnnexWindows {
public:
    // Called with the annex module after it printed, before publishing.
    using Printed = std::function<void(AnnexModule&)>;

    virtual ~AnnexWindows() = default;

    virtual std::unique_ptr<TypedDataWindow> TfrmDigitacaoXML() = 0;
    // The councillors' register: printing from it prints and publishes Annex 21. Returns how
    // the last printing ended, or Declined when nothing was printed.
    virtual RunResult TFrmVereador(const CouncillorsRequest& request, const Printed& printed) = 0;
    // The small window of a managerial analysis report: shown while the report's module
    // prints (its generate button pressed as if clicked), then closed. Errors propagate.
    virtual void TFrmGerAnalise(AnnexModule& module) = 0;
};

} // namespace qarvel::annexes
