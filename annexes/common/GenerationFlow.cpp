#include "annexes/common/GenerationFlow.h"

#include "annexes/common/Publishing.h"
#include "data/Errors.h"
#include "data/ObservationStore.h"
#include "data/PrintSettings.h"
#include "data/SqlText.h"
#include "report/core/ReportRoutines.h"

namespace qarvel::annexes {

namespace {

// Closes the please-wait window however printing ends.
class PleaseWait {
public:
    PleaseWait(data::Interaction& ui, const QString& text) : m_ui(ui) { m_ui.pleaseWait(text); }
    ~PleaseWait() { m_ui.pleaseWait(QString()); }
    PleaseWait(const PleaseWait&) = delete;
    PleaseWait& operator=(const PleaseWait&) = delete;

private:
    data::Interaction& m_ui;
};

QString notAvailable(const Command& command) {
    return QStringLiteral("O %1 ainda não está disponível nesta versão do QARVEL.")
        .arg(command.title());
}

} // namespace

GenerationFlow::GenerationFlow(ModuleContext& context, data::RunContext& run,
                               const ModuleRegistry& modules)
    : m_context(context), m_run(run), m_modules(modules) {}

bool GenerationFlow::MES_OK(const Selection& selection) {
    if (selection.monthIndex >= 0)
        return true;
    m_context.ui.inform(QStringLiteral("Atenção"), QStringLiteral("Escolha o Mês Referente !"));
    if (dropMonthList)
        dropMonthList();
    return false;
}

bool GenerationFlow::annualConfirmed(const Command& command, const Selection& selection) {
    if (command.annual == AnnualQuestion::None || selection.monthIndex == 11)
        return true;
    if (command.annual == AnnualQuestion::A22)
        return m_context.ui.askYesNo(QStringLiteral("Atenção"),
                                     QStringLiteral("Esse relatório é anual. Deseja calcular mesmo "
                                                    "assim?"),
                                     data::MessageIcon::None, false);
    return m_context.ui.askYesNo(
        QStringLiteral("ATENÇÃO"),
        QStringLiteral("Este Relatório é Anual, Deseja Gera-lo Mesmo Assim?"),
        data::MessageIcon::Question, command.annual == AnnualQuestion::A13Yes);
}

bool GenerationFlow::ObservacaoMes(const QString& ins, const QString& anexo, int month) {
    data::ObservationStore store(m_context.dm.Conexao);
    QString text = store.load(ins, anexo, m_run.ANO, month);
    const bool ok = m_context.ui.observation(
        text, [&](const QString& typed) { store.save(ins, anexo, m_run.ANO, month, typed); });
    m_context.observation = text;
    return ok;
}

void GenerationFlow::GetOrdenador(const QString& value) {
    const QString code = value.trimmed();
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
    const fb::ResultSet rows = m_context.dm.Conexao.select(
        QStringLiteral(
            "SELECT NOME_ORDENA, CARGO_ORDENA, CPF_ORDENA FROM TABEMPRESA WHERE EMPRESA = ?"),
        {fb::Value::integer(code.toLongLong())});
    m_run.VarOrdenaDespesaNome = rows.value(0, QStringLiteral("NOME_ORDENA")).toString();
    m_run.VarOrdenaDespesaCargo = rows.value(0, QStringLiteral("CARGO_ORDENA")).toString();
    m_run.VarOrdenaDespesaCPF = rows.value(0, QStringLiteral("CPF_ORDENA")).toString();
}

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

void GenerationFlow::handOver(AnnexModule& module, const Command& command,
                              const Selection& selection) {
    const int tag = selection.monthIndex + 1;
    if (command.hands(u'T'))
        module.Tag = tag;
    if (command.hands(u'E'))
        module.ENTIDADE = m_run.VarEntidade;
    if (command.hands(u'N'))
        module.ENTIDADE_NOME = m_run.VarEntidadeNome;
    if (command.hands(u'G'))
        module.VINGRUPO = selection.vingrupo;
    if (command.hands(u'C'))
        module.VINCODIGO = selection.vincodigo;
    if (command.hands(u'L'))
        module.LGRUPO = selection.lgrupo;
    if (command.hands(u'K'))
        module.NOMEMES = tag >= 1 && tag <= 12 ? m_run.NomeMes.value(tag - 1) : QString();
    if (command.hands(u'M'))
        module.MES = selection.monthBoxText.left(2);
    if (command.hands(u'D'))
        module.DTFIM = m_run.VarDataFim;
}

void GenerationFlow::ask(AnnexModule& module, const Command& command) {
    const auto answer = [this](const QString& question) {
        return m_context.ui.askYesNo(QStringLiteral("CONFIRMAÇÃO"), question,
                                     data::MessageIcon::Question, true)
                   ? QStringLiteral("Sim")
                   : QStringLiteral("Não");
    };
    if (command.variant == Variant::Annex02) {
        module.VarTC02Ordem = m_run.VarTC02Ordem;
        module.ImpZeradas = answer(QStringLiteral("Deseja imprimir contas com saldo zerado?"));
    } else if (command.variant == Variant::Annex18) {
        module.ImpRemanejamento = answer(QStringLiteral("Deseja imprimir os remanejamentos?"));
    }
}

RunResult GenerationFlow::run(const Command& command, const Selection& selection) {
    if (command.variant == Variant::NoCommand)
        return RunResult::Refused;
    if (command.variant == Variant::Refusal) {
        m_context.ui.inform(QStringLiteral("Atenção"), command.refusal);
        return RunResult::Refused;
    }
    const bool needsWindow =
        command.variant == Variant::DataEntry06 || command.variant == Variant::DataEntry24 ||
        command.variant == Variant::Councillors || command.variant == Variant::Managerial;
    const auto creator = m_modules.find(command.module);
    if (needsWindow || creator == m_modules.end()) {
        m_context.ui.inform(QStringLiteral("Atenção"), notAvailable(command));
        return RunResult::NotAvailable;
    }

    if (command.monthCheck && !MES_OK(selection))
        return RunResult::NoMonth;
    if (!annualConfirmed(command, selection))
        return RunResult::Declined;
    m_context.observation.clear();
    if (!command.observationIns.isEmpty() &&
        !ObservacaoMes(command.observationIns, command.observationAnexo, selection.monthIndex + 1))
        return RunResult::Declined;

    std::unique_ptr<AnnexModule> module = creator->second(m_context);
    report::Report& report = module->relatorio();
    if (!command.templateFile.isEmpty())
        report::CarregaLayout(report,
                              m_context.configuration().RETORNA_CAMINHO(QStringLiteral("RTM")),
                              command.templateFile);
    handOver(*module, command, selection);
    if (command.configReport)
        ConfigReport(report, selection.vingrupo);
    if (command.hands(u'O')) {
        module->VarOrdenaDespesaNome = m_run.VarOrdenaDespesaNome;
        module->VarOrdenaDespesaCargo = m_run.VarOrdenaDespesaCargo;
    }
    ask(*module, command);
    try {
        PleaseWait wait(m_context.ui, command.statusText());
        module->Imprimir();
    } catch (const report::LayoutCancelled&) {
        return RunResult::Cancelled;
    }
    if (onPrinted)
        onPrinted(*module, command);

    Publishing publishing(m_context.dm, m_context.ui);
    const Publishing::Request request{QString::number(m_run.ANO),
                                      command.publicationCode,
                                      command.title(),
                                      command.publicationMonth == PublicationMonth::Twelve
                                          ? QStringLiteral("12")
                                          : selection.monthBoxText,
                                      selection.monthBoxText,
                                      m_run.VarEntidade};
    const bool published = publishing.Transparencia(request, [&report](const QString& file) {
        report::ExportaRelatorio(report, QStringLiteral("PDF"), file);
    });
    return published ? RunResult::Published : RunResult::Printed;
}

} // namespace qarvel::annexes
