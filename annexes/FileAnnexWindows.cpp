/*
 * Implements the register windows for a run without windows. The typed-data window reads its
 * register file as it stands and only warns when the file holds nothing. The councillors' annex
 * refuses to print when its file is absent, and the managerial report prints at once.
 * FileTypedData wraps a TypedDataRegister built on the data module. TfrmDigitacaoXML gives it a
 * notice callback that goes to the context's interface, and AbrirXML calls that callback without
 * checking it, so it must be set before AbrirXML runs.
 */
#include "annexes/FileAnnexWindows.h"

#include "annexes/common/AnnexModule.h"
#include "annexes/in13/CouncillorsPrinting.h"
#include "annexes/in13/CouncillorsRegister.h"
#include "annexes/in13/TypedDataRegister.h"
#include "data/error/Errors.h"

namespace qarvel::annexes {

namespace {

// The typed data as its file holds it, for printing only.
class FileTypedData : public TypedDataWindow {
public:
    explicit FileTypedData(data::Tdm& dm) : m_register(dm) {}

    void setFields(const TypedDataFields& fields) override { m_register.fields = fields; }
    // Opens the existing file, and when the dataset comes out empty the annex prints without lines
    // and the user is told why. For TC06 the message names the month and year taken from the
    // fields, so setFields must come before this call.
    void AbrirXML() override {
        m_register.openExisting();
        if (!m_register.dsXML.isEmpty())
            return;
        const QString path = m_register.file().path();
        if (m_register.annex() == TypedAnnex::TC06)
            notice(QStringLiteral("O arquivo \"%1\" não tem informações de %2/%3: o anexo sai "
                                  "sem linhas.")
                       .arg(path, m_register.fields.Mes, m_register.fields.Ano));
        else
            notice(QStringLiteral("O arquivo \"%1\" não tem informações: o anexo sai sem "
                                  "linhas.")
                       .arg(path));
    }
    bool editable() const override { return false; }
    // Never asked: the data is not editable here.
    void ShowModal() override {}
    void FecharXML() override { m_register.dsXML.close(); }

    std::function<void(const QString&)> notice;

private:
    TypedDataRegister m_register;
};

} // namespace

std::unique_ptr<TypedDataWindow> FileAnnexWindows::TfrmDigitacaoXML() {
    auto window = std::make_unique<FileTypedData>(m_context.dm);
    // The callback captures this, so the window must not outlive this object.
    window->notice = [this](const QString& text) {
        m_context.ui.notice(QStringLiteral("Atenção"), text);
    };
    return window;
}

RunResult FileAnnexWindows::TFrmVereador(const CouncillorsRequest& request,
                                         const Printed& printed) {
    // The check comes before printing, so a missing file stops the command with an AppError whose
    // message names the path.
    const QString path = CouncillorsRegister::filePath(m_context.configuration());
    if (!RegisterFile(path).exists())
        throw data::AppError(data::AppError::Kind::Other,
                             CouncillorsRegister::missingFileMessage(path));
    return printCouncillorsAnnex(m_context, request, printed);
}

void FileAnnexWindows::TFrmGerAnalise(AnnexModule& module) {
    module.Imprimir();
}

} // namespace qarvel::annexes
