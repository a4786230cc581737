/*
 * Runs one annex command from the main window's selection through to a printed, and usually
 * published, report. run() first screens out commands that refuse, are unavailable or need absent
 * windows, and sends the councillors' register to its own window. For other commands it checks the
 * month, asks the annual question, and opens the observation and the typed-data window of Annexes
 * 24 or 06. It then builds the module, loads its template, hands over the selection, applies the
 * output settings, asks the module's questions and prints under a please-wait window. A managerial
 * command ends after its analysis window; any other printed command calls onPrinted and goes to
 * publishing, which exports the report as PDF.
 */
#include "annexes/common/GenerationFlow.h"

#include "annexes/common/AnnexWindows.h"
#include "annexes/common/Publishing.h"
#include "data/ObservationStore.h"
#include "data/PrintSettings.h"
#include "data/SqlText.h"
#include "data/error/Errors.h"
#include "report/core/ReportRoutines.h"

namespace qarvel::annexes {

namespace {

// Closes the please-wait window however printing ends.
class PleaseWait {
public:
    // The constructor shows the text and the destructor passes an empty string, so the window
    // closes both when Imprimir returns and when it throws LayoutCancelled out of run()'s try
    // block.
    PleaseWait(data::Interaction& ui, const QString& text) : m_ui(ui) { m_ui.pleaseWait(text); }
    ~PleaseWait() { m_ui.pleaseWait(QString()); }
    // Copying is deleted so that a copy's destructor cannot close the window early or a second
    // time.
    PleaseWait(const PleaseWait&) = delete;
    PleaseWait& operator=(const PleaseWait&) = delete;

private:
    data::Interaction& m_ui;
};

// The text for a command whose available() is false; title() gives the caption without its
// trailing blank, or the fixed title.
QString notAvailable(const Command& command) {
    return QStringLiteral("O %1 ainda não está disponível nesta versão do QARVEL.")
        .arg(command.title());
}

} // namespace

GenerationFlow::GenerationFlow(ModuleContext& context, data::RunContext& run)
    : m_context(context), m_run(run) {}

// monthIndex is -1 when nothing is chosen, and any value from 0 passes. On failure the user is
// told, and the month list opens only when dropMonthList has been set; otherwise just the message
// is shown.
bool GenerationFlow::MES_OK(const Selection& selection) {
    if (selection.monthIndex >= 0)
        return true;
    m_context.ui.inform(QStringLiteral("Atenção"), QStringLiteral("Escolha o Mês Referente !"));
    if (dropMonthList)
        dropMonthList();
    return false;
}

// December (index 11) and commands without an annual question pass without asking. A22 asks with
// its own wording and no icon; A13 and A13Yes share one wording with a question icon and pass true
// as the last argument only for A13Yes.
bool GenerationFlow::annualConfirmed(const Command& command, const Selection& selection) {
    if (command.annual == AnnualQuestion::None || selection.monthIndex == 11)
        return true;
    if (command.annual == AnnualQuestion::A22)
        return m_context.ui.askYesNo(data::question::Annual, QStringLiteral("Atenção"),
                                     QStringLiteral("Esse relatório é anual. Deseja calcular mesmo "
                                                    "assim?"),
                                     data::MessageIcon::None, false);
    return m_context.ui.askYesNo(
        data::question::Annual, QStringLiteral("ATENÇÃO"),
        QStringLiteral("Este Relatório é Anual, Deseja Gera-lo Mesmo Assim?"),
        data::MessageIcon::Question, command.annual == AnnualQuestion::A13Yes);
}

// Loads the stored observation for the run's year and this month into text before the window shows
// it; the window calls the lambda to write what was typed back under the same ins, anexo, year and
// month. The lambda holds store by reference, so it is valid only during this call. A false result
// makes run() return Declined.
bool GenerationFlow::ObservacaoMes(const QString& ins, const QString& anexo, int month,
                                   QString& text) {
    data::ObservationStore store(m_context.dm.Conexao);
    text = store.load(ins, anexo, m_run.ANO, month);
    return m_context.ui.observation(
        text, [&](const QString& typed) { store.save(ins, anexo, m_run.ANO, month, typed); });
}

void GenerationFlow::GetOrdenador(const QString& value) {
    const QString code = value.trimmed();
    // A blank or empty link group clears the three ordinator fields instead of querying, so no
    // earlier entity's ordinator is left behind.
    if (code.isEmpty()) {
        m_run.VarOrdenaDespesaNome.clear();
        m_run.VarOrdenaDespesaCargo.clear();
        m_run.VarOrdenaDespesaCPF.clear();
        return;
    }
    // The link group doubles as the entity code here: only a number may reach the statement.
    if (!data::isIntegerText(code))
        throw data::AppError(
            data::AppError::Kind::Other,
            QStringLiteral("O grupo de vínculo \"%1\" não é um número: não é possível "
                           "buscar o ordenador da despesa.")
                .arg(code));
    // The code is bound as an integer parameter, and only the first row of the result is read.
    const fb::ResultSet rows = m_context.dm.Conexao.select(
        QStringLiteral(
            "SELECT NOME_ORDENA, CARGO_ORDENA, CPF_ORDENA FROM TABEMPRESA WHERE EMPRESA = ?"),
        {fb::Value::integer(code.toLongLong())});
    m_run.VarOrdenaDespesaNome = rows.value(0, QStringLiteral("NOME_ORDENA")).toString();
    m_run.VarOrdenaDespesaCargo = rows.value(0, QStringLiteral("CARGO_ORDENA")).toString();
    m_run.VarOrdenaDespesaCPF = rows.value(0, QStringLiteral("CPF_ORDENA")).toString();
}

// CONFIG.INI is read again on every call: preview selects the screen device, otherwise the
// printer, and copies is taken as read. With printOrdinator off the ordinator fields are cleared,
// so a previous run's names cannot reach this report. tc02Ordem is also stored in the run context
// for later use.
void GenerationFlow::ConfigReport(report::Report& report, const QString& vingrupo) {
    const data::PrintSettings settings =
        data::PrintSettings::read(m_context.configuration().configIniPath());
    report.printSettings().device =
        settings.preview ? report::DeviceType::Screen : report::DeviceType::Printer;
    report.printSettings().copies = settings.copies;
    if (settings.printOrdinator) {
        GetOrdenador(vingrupo);
    } else {
        m_run.VarOrdenaDespesaNome.clear();
        m_run.VarOrdenaDespesaCargo.clear();
        m_run.VarOrdenaDespesaCPF.clear();
    }
    m_run.VarTC02Ordem = settings.tc02Ordem;
}

// Each letter in the command's handOver string switches on one field, and fields without a letter
// keep HandOver's defaults. With March chosen (index 2), Tag is 3, NOMEMES is NomeMes[2] and MES
// is "03", taken from "03 - Março". The observation is copied for every command. The 'O' fields
// are left to run().
HandOver GenerationFlow::handOver(const Command& command, const Selection& selection,
                                  const QString& observation) const {
    HandOver fields;
    const int tag = selection.monthIndex + 1;
    if (command.hands(u'T'))
        fields.Tag = tag;
    if (command.hands(u'E'))
        fields.ENTIDADE = m_run.VarEntidade;
    if (command.hands(u'N'))
        fields.ENTIDADE_NOME = m_run.VarEntidadeNome;
    if (command.hands(u'G'))
        fields.VINGRUPO = selection.vingrupo;
    if (command.hands(u'C'))
        fields.VINCODIGO = selection.vincodigo;
    if (command.hands(u'L'))
        fields.LGRUPO = selection.lgrupo;
    // The 1 to 12 guard keeps an unchosen month (Tag 0) from reading NomeMes at -1, so NOMEMES
    // stays empty.
    if (command.hands(u'K'))
        fields.NOMEMES = tag >= 1 && tag <= 12 ? m_run.NomeMes.value(tag - 1) : QString();
    if (command.hands(u'M'))
        fields.MES = selection.monthBoxText.left(2);
    if (command.hands(u'D'))
        fields.DTFIM = m_run.VarDataFim;
    fields.observation = observation;
    return fields;
}

// The kinds that open windows through m_context.windows; run() checks these kinds before it
// dereferences the pointer.
bool GenerationFlow::needsWindows(const Command& command) {
    return command.kind == CommandKind::DataEntry06 || command.kind == CommandKind::DataEntry24 ||
           command.kind == CommandKind::Councillors;
}

std::unique_ptr<TypedDataWindow>
GenerationFlow::openTypedData(const QString& anexo, const Selection& selection, bool askFirst) {
    std::unique_ptr<TypedDataWindow> window = m_context.windows->TfrmDigitacaoXML();
    const TypedDataFields fields{anexo, QString::number(m_run.ANO),
                                 QString::number(selection.monthIndex + 1), selection.vingrupo,
                                 selection.vincodigo};
    // The question is asked only when the window reports editable(); a read-only window counts as
    // a "no".
    const auto askToEdit = [this, &window] {
        return window->editable() &&
               m_context.ui.askYesNo(data::question::EditTypedData, QStringLiteral("ATENÇÃO"),
                                     QStringLiteral("Deseja editar as informações?"),
                                     data::MessageIcon::Question, false);
    };
    // Annex 24 asks before it opens the data, Annex 06 after.
    bool edit = askFirst && askToEdit();
    // The window gets the annex number, the run's year, the month as 1 to 12 and the two link
    // boxes as typed.
    window->setFields(fields);
    window->AbrirXML();
    if (!askFirst)
        edit = askToEdit();
    // The data is either edited in a modal window or closed at once. The window is returned in
    // both cases so that run() keeps it alive.
    if (edit)
        window->ShowModal();
    else
        window->FecharXML();
    return window;
}

// Takes none of the common steps (month check, annual question, observation, publishing). The
// request carries whatever ordinator the run context holds now, and the window's print callback
// forwards each printed module to onPrinted when it is set.
RunResult GenerationFlow::runCouncillors(const Command& command, const Selection& selection) {
    const int tag = selection.monthIndex + 1;
    CouncillorsRequest request;
    request.Tag = tag;
    request.MesDescr = tag >= 1 && tag <= 12 ? m_run.NomeMes.value(tag - 1) : QString();
    request.LGRUPO = selection.lgrupo;
    request.ENTIDADE = m_run.VarEntidade;
    request.ENTIDADENOME = m_run.VarEntidadeNome;
    request.VarOrdenaDespesaNome = m_run.VarOrdenaDespesaNome;
    request.VarOrdenaDespesaCargo = m_run.VarOrdenaDespesaCargo;
    request.VarOrdenaDespesaCPF = m_run.VarOrdenaDespesaCPF;
    request.year = QString::number(m_run.ANO);
    request.monthBoxText = selection.monthBoxText;
    return m_context.windows->TFrmVereador(request, [this, &command](AnnexModule& module) {
        if (onPrinted)
            onPrinted(module, command);
    });
}

// Without windows the module prints directly. LayoutCancelled becomes Cancelled, and a module that
// did not print gives NotPrinted. Otherwise onPrinted runs and the result is Printed, with nothing
// published.
RunResult GenerationFlow::runAnalysis(const Command& command, AnnexModule& module) {
    try {
        if (m_context.windows)
            m_context.windows->TFrmGerAnalise(module);
        else
            module.Imprimir();
    } catch (const report::LayoutCancelled&) {
        return RunResult::Cancelled;
    }
    if (!module.printed())
        return RunResult::NotPrinted;
    if (onPrinted)
        onPrinted(module, command);
    return RunResult::Printed;
}

RunResult GenerationFlow::run(const Command& command, const Selection& selection) {
    // A check box without a command ends silently, while a refusing command shows its message
    // first.
    if (command.kind == CommandKind::NoCommand)
        return RunResult::Refused;
    if (command.kind == CommandKind::Refusal) {
        m_context.ui.inform(QStringLiteral("Atenção"), command.refusal);
        return RunResult::Refused;
    }
    if (!command.available()) {
        m_context.ui.inform(QStringLiteral("Atenção"), notAvailable(command));
        return RunResult::NotAvailable;
    }
    // Checked before the month, so a command that cannot run here stops with this one message and
    // does not ask about the month.
    if (needsWindows(command) && !m_context.windows) {
        m_context.ui.inform(QStringLiteral("Atenção"),
                            QStringLiteral("O %1 precisa da janela de digitação do QARVEL, que "
                                           "não está disponível aqui.")
                                .arg(command.title()));
        return RunResult::NotAvailable;
    }
    if (command.kind == CommandKind::Councillors)
        return runCouncillors(command, selection);

    // Commands without monthCheck go on even with no month chosen; their hand-over then gets Tag 0
    // and an empty NOMEMES.
    if (command.monthCheck && !MES_OK(selection))
        return RunResult::NoMonth;
    if (!annualConfirmed(command, selection))
        return RunResult::Declined;
    // The typed-data window outlives the module, as the file it keeps outlives the printing.
    std::unique_ptr<TypedDataWindow> typedData;
    std::unique_ptr<AnnexModule> module;
    // For Annex 24 the module is built and the typed-data question asked before the observation.
    // Annex 06 opens its typed data after the observation, and its module is built at the next
    // !module check.
    if (command.kind == CommandKind::DataEntry24) {
        module = command.module(m_context);
        typedData = openTypedData(QStringLiteral("24"), selection, true);
    }
    QString observation;
    // An empty observationIns skips the observation window; declining it ends the run before the
    // module is built, except for Annex 24.
    if (!command.observationIns.isEmpty() &&
        !ObservacaoMes(command.observationIns, command.observationAnexo, selection.monthIndex + 1,
                       observation))
        return RunResult::Declined;
    if (command.kind == CommandKind::DataEntry06)
        typedData = openTypedData(QStringLiteral("06"), selection, false);

    if (!module)
        module = command.module(m_context);
    report::Report& report = module->relatorio();
    // The template comes from the RTM folder and is loaded before the hand-over and the output
    // settings touch the report.
    if (command.loadsTemplate)
        report::CarregaLayout(report,
                              m_context.configuration().RETORNA_CAMINHO(QStringLiteral("RTM")),
                              module->declaration().templateFile);
    // Assigns only the HandOver part of the module. This resets VarOrdenaDespesaNome and Cargo to
    // empty, and the 'O' letter below sets them again.
    static_cast<HandOver&>(*module) = handOver(command, selection, observation);
    // Must come before the 'O' copy below, since GetOrdenador refreshes the run context's
    // ordinator for this entity.
    if (command.configReport)
        ConfigReport(report, selection.vingrupo);
    // Managerial commands branch off before the ordinator copy and the module's questions.
    if (command.kind == CommandKind::Managerial)
        return runAnalysis(command, *module);
    if (command.hands(u'O')) {
        module->VarOrdenaDespesaNome = m_run.VarOrdenaDespesaNome;
        module->VarOrdenaDespesaCargo = m_run.VarOrdenaDespesaCargo;
    }
    // The questions come before the please-wait window opens, so none is shown while it is up.
    module->askQuestions(m_context.ui, m_run);
    try {
        // The wait object's scope ends with the try block, so the window is closed before
        // printed() is checked and publishing asks anything.
        PleaseWait wait(m_context.ui, command.statusText());
        module->Imprimir();
    } catch (const report::LayoutCancelled&) {
        return RunResult::Cancelled;
    }
    if (!module->printed())
        return RunResult::NotPrinted;
    if (onPrinted)
        onPrinted(*module, command);

    // The request's month is "12" for Twelve commands and the month box text otherwise; the box
    // text is also passed on its own.
    Publishing publishing(m_context.dm, m_context.ui);
    const Publishing::Request request{QString::number(m_run.ANO),
                                      command.publicationCode,
                                      command.title(),
                                      command.publicationMonth == PublicationMonth::Twelve
                                          ? QStringLiteral("12")
                                          : selection.monthBoxText,
                                      selection.monthBoxText,
                                      m_run.VarEntidade};
    // The export lambda holds the module's report by reference; module is a local of run(), so it
    // outlives the call to Transparencia.
    return printedRunResult(publishing.Transparencia(request, [&report](const QString& file) {
        report::ExportaRelatorio(report, QStringLiteral("PDF"), file);
    }));
}

} // namespace qarvel::annexes
