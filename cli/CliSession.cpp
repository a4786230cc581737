/*
 * Carries out one command-line request: it validates the request against the command table and
 * starts the database modules. It then applies month, entity and link, runs exactly one of
 * history, verification, a single annex, a batch or a package, and maps the outcome to an exit
 * code. Stop signals are checked at fixed safe points through stopHere, and while the modules live
 * they also cancel the running statements. Report output goes through a hook set on the module
 * context, with Outputs filled just before the single annex runs.
 */
#include "cli/CliSession.h"

#include "annexes/FileAnnexWindows.h"
#include "annexes/common/PublicationHistory.h"
#include "annexes/common/Publishing.h"
#include "annexes/common/StartUp.h"
#include "annexes/in13/TypedData.h"
#include "checks/CheckText.h"
#include "checks/MonthChecks.h"
#include "cli/ErrorExit.h"
#include "cli/ReportOutputs.h"
#include "data/SqlText.h"
#include "data/StopSignals.h"
#include "data/error/Errors.h"
#include "package/CoverChecks.h"
#include "package/DatasetCsv.h"
#include "package/MonthPackage.h"
#include "package/SpreadsheetExport.h"
#include "pcasp/FundebMarking.h"
#include "report/core/ReportRoutines.h"
#include "sql/InstallationScript.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <memory>

namespace qarvel::cli {

namespace {

// Everything a run holds open, built in start-up order.
struct Modules {
    // Members are built in declaration order, and dmTce is built from dm, so dm must stay declared
    // first.
    Modules(const data::Configuration& configuration, CliInteraction& ui)
        : dm(configuration, data::ServiceAccount::fromEnvironment(), ui,
             data::firebirdClientAvailable),
          dmTce(dm, ui) {}

    data::Tdm dm;
    data::TDmTCE dmTce;
    format::Formatter formatter;
};

// While it lives, a stop signal also stops the statement the connections are running.
class InterruptStatements {
public:
    InterruptStatements(data::StopSignals* stop, data::Tdm& dm) : m_stop(stop) {
        // The handler keeps a reference to dm; the session declares InterruptStatements after
        // Modules, so it is destroyed first and clears the handler before dm goes away.
        if (m_stop)
            m_stop->setHandler([&dm](int) {
                dm.Conexao.cancel();
                dm.ConexaoPCASP.cancel();
            });
    }
    ~InterruptStatements() {
        if (m_stop)
            m_stop->setHandler({});
    }
    // A copy would clear the shared handler when it is destroyed, while the original still expects
    // the handler to be set.
    InterruptStatements(const InterruptStatements&) = delete;
    InterruptStatements& operator=(const InterruptStatements&) = delete;

private:
    data::StopSignals* m_stop;
};

} // namespace

CliSession::CliSession(CliOptions options, QTextStream& log, data::StopSignals* stop,
                       QTextStream* out)
    : m_options(std::move(options)), m_log(log), m_stop(stop), m_out(out ? *out : log) {}

const annexes::Command* CliSession::findCommand(const QString& name) {
    for (const annexes::Command& command : annexes::commandTable()) {
        // Names match case-insensitively on the check box or, when the command has one, on its
        // publication code; the first match in table order is returned.
        if (command.checkBox.compare(name, Qt::CaseInsensitive) == 0 ||
            (!command.publicationCode.isEmpty() &&
             command.publicationCode.compare(name, Qt::CaseInsensitive) == 0))
            return &command;
    }
    return nullptr;
}

int CliSession::exitCode(annexes::RunResult result) {
    switch (result) {
    case annexes::RunResult::Printed:
    case annexes::RunResult::Published:
        return Success;
    case annexes::RunResult::PublicationFailed:
        return PublicationFailed;
    // Every other result, refusals included, exits as Refused.
    default:
        return Refused;
    }
}

void CliSession::stopHere() const {
    if (m_stop && m_stop->requested())
        throw data::Interrupted(m_stop->signal());
}

int CliSession::run() {
    return guarded(m_log, m_stop, [this] {
        const int code = runSession();
        // A signal that came after the last safe point still ends the run as stopped.
        if (m_stop && m_stop->requested())
            return interruptedExit(m_log, m_stop->signal());
        return code;
    });
}

int CliSession::runSession() {
    const annexes::Command* single =
        m_options.command.isEmpty() ? nullptr : findCommand(m_options.command);
    // These checks need only the command table, so a bad request exits with BadArgument before any
    // configuration or database is opened.
    if (m_options.history && single && single->publicationCode.isEmpty()) {
        m_log << QStringLiteral("O %1 não é publicado: não tem histórico.").arg(single->title())
              << Qt::endl;
        return BadArgument;
    }
    if (!m_options.command.isEmpty() && !single) {
        m_log << QStringLiteral("Anexo desconhecido: %1. Veja --listar.").arg(m_options.command)
              << Qt::endl;
        return BadArgument;
    }
    if (single && single->monthCheck && m_options.month == 0) {
        m_log << QStringLiteral("O %1 precisa do mês: --mes <1-12>.").arg(single->title())
              << Qt::endl;
        return BadArgument;
    }
    // Only a warning: the run goes on and the annex filters by group alone.
    if (single && !m_options.vincodigo.isEmpty() && !single->hands(u'C'))
        m_log << QStringLiteral("Aviso: o %1 não usa o código de vínculo; ele filtra só pelo "
                                "grupo de vínculo.")
                     .arg(single->title())
              << Qt::endl;
    // A given folder that is not a directory stops the run before configuration is read; an empty
    // --pasta falls back to the program's own folder.
    if (!m_options.programFolder.isEmpty() && !QFileInfo(m_options.programFolder).isDir()) {
        m_log << QStringLiteral("A pasta informada em --pasta não existe ou não é uma pasta: %1. "
                                "Ela deve conter o VORN.INI da instalação.")
                     .arg(QDir::toNativeSeparators(m_options.programFolder))
              << Qt::endl;
        return ConfigurationError;
    }
    const QString folder = m_options.programFolder.isEmpty()
                               ? QCoreApplication::applicationDirPath()
                               : QFileInfo(m_options.programFolder).absoluteFilePath();
    data::Configuration::Environment environment =
        data::Configuration::systemEnvironment(QDir(folder).filePath(QStringLiteral("qarvel-cli")));
    const data::Configuration configuration(environment);
    CliInteraction ui(m_options.answers, m_log, m_stop);
    Modules modules(configuration, ui);
    const InterruptStatements interrupt(m_stop, modules.dm);
    modules.dmTce.SQL_TAG = m_options.answers.showSql ? 1 : 0;

    // Start-up runs in this order: connections, script database, exception setup, the client's
    // data into run, then installation scripts for run.ANO.
    annexes::StartUp startUp(modules.dm, modules.dmTce);
    startUp.connect();
    startUp.connectScriptDatabase();
    startUp.ensureErroException();
    data::RunContext run;
    run.NomeMes = data::RunContext::monthNames();
    startUp.readClient(run);
    startUp.installProcedures(
        run.ANO, annexes::InstallationScripts{sql::installationScript(), sql::rules2020Script()});
    // A signal received during start-up stops the run here, before Publishing::completeInterrupted
    // and before the FUNDEB marking, which runs only for years after 2020.
    stopHere();
    annexes::Publishing(modules.dm, ui).completeInterrupted(QString::number(run.ANO));
    if (run.ANO > 2020)
        pcasp::FundebMarking::mark(modules.dm);
    stopHere();

    // --mes counts from 1 and the month index from 0, so --mes 3 selects index 2.
    if (m_options.month > 0)
        annexes::changeMonth(modules.dmTce, run, m_options.month - 1);
    if (!m_options.entity.isEmpty()) {
        const QStringList items = annexes::entityItems(modules.dmTce);
        // Entities match by number, so "7" and "007" pick the same item; an item whose code is not
        // a number never matches.
        const auto chosen = std::find_if(items.begin(), items.end(), [this](const QString& item) {
            bool ok = false;
            const int code = annexes::entityCode(item).toInt(&ok);
            return ok && code == m_options.entity.toInt();
        });
        if (chosen == items.end()) {
            m_log << QStringLiteral("Entidade desconhecida: %1.").arg(m_options.entity) << Qt::endl;
            return BadArgument;
        }
        annexes::changeEntity(modules.dmTce, run, *chosen);
    }
    annexes::Selection selection;
    // With no month the index is -1 and the box text is empty; month 3 gives "03 - " followed by
    // the third month name.
    selection.monthIndex = m_options.month - 1;
    selection.monthBoxText = m_options.month > 0
                                 ? QStringLiteral("%1 - %2")
                                       .arg(m_options.month, 2, 10, QLatin1Char('0'))
                                       .arg(run.NomeMes[m_options.month - 1])
                                 : QString();
    selection.vingrupo = m_options.vingrupo;
    selection.vincodigo = m_options.vincodigo;
    if (!m_options.vingrupo.isEmpty()) {
        // Groups are matched by prefix, as LIKE '<group>%'. The first row supplies the group name.
        // When there are no rows only a warning is logged, and each annex then comes out empty for
        // that group.
        const fb::ResultSet groups = modules.dm.Conexao.select(
            QStringLiteral("select * FROM VINGRUPO WHERE VINGRUPO LIKE '") +
            data::sqlLiteralBody(m_options.vingrupo) + QStringLiteral("%'"));
        selection.lgrupo = groups.value(0, QStringLiteral("VINGRUPONOME")).toString();
        if (groups.isEmpty())
            m_log << QStringLiteral("Aviso: não existem vínculos iniciando com %1; %2 sai vazio "
                                    "para esse grupo.")
                         .arg(m_options.vingrupo, single ? QStringLiteral("o ") + single->title()
                                                         : QStringLiteral("cada anexo do lote"))
                  << Qt::endl;
    }

    // The report hook captures Outputs by reference, so the paths set just before flow.run decide
    // where that run's pages go.
    Outputs outputs;
    annexes::ModuleContext context{
        modules.dm, modules.dmTce, ui, modules.formatter, [this, &outputs](report::Report& report) {
            // No printer here: whatever CONFIG.INI says, the pages
            // go to the requested files.
            report.printSettings().device = report::DeviceType::Screen;
            report::setExportDocumentInfo(report.printSettings());
            if (m_options.printTime.isValid())
                report.setPrintTime(m_options.printTime);
            // The presenter writes the PDF only when a path is set, and it keeps the pages for the
            // text dump written in onPrinted.
            report.setScreenPresenter([&outputs](report::Report& r, const report::PageSet& pages) {
                if (!outputs.pdf.isEmpty())
                    r.exportPdf(pages, outputs.pdf);
                outputs.pages = pages;
            });
        }};
    // The register files are read as they are: the command line never types into them.
    annexes::FileAnnexWindows windows(context);
    context.windows = &windows;
    // History returns before any generation: it lists the month's archive entries, filtered by the
    // annex's publication code when one is named, and always exits with Success.
    if (m_options.history) {
        const history::PublicationArchive archive(
            annexes::Publishing(modules.dm, ui).historyFolder(QString::number(run.ANO)));
        const QString month = QStringLiteral("%1").arg(m_options.month, 2, 10, QLatin1Char('0'));
        const std::vector<history::ArchiveEntry> entries =
            archive.entries(month, single ? single->publicationCode : QString());
        m_out << (entries.empty()
                      ? QStringLiteral("Nenhuma publicação de %1/%2.\n").arg(month).arg(run.ANO)
                      : annexes::historyText(entries, archive));
        m_out.flush();
        return Success;
    }
    // Verification prints the figures of every check and exits with CheckFailed only for a failed
    // check; a check that does not apply still exits with Success.
    if (m_options.verify) {
        const std::vector<checks::CheckResult> results =
            checks::runMonthChecks(context, run, selection);
        stopHere();
        m_out << checks::checksText(results, checks::checksTitle(run, selection), modules.formatter,
                                    m_options.answers.showSql);
        m_out.flush();
        return checks::anyFailed(results) ? CheckFailed : Success;
    }
    annexes::GenerationFlow flow(context, run);
    // Runs after an annex prints: CSV and XLSX come from its main dataset and are skipped when it
    // has none. The sheet titles use the entity's name, or dmTce.CidadeCli when no entity name is
    // set.
    flow.onPrinted = [&outputs, &modules, &run, &selection](annexes::AnnexModule& module,
                                                            const annexes::Command& command) {
        if (!outputs.csv.isEmpty() && module.mainDataset())
            writeOutputFile(outputs.csv,
                            package::datasetCsv(*module.mainDataset(), modules.formatter));
        if (!outputs.xlsx.isEmpty() && module.mainDataset())
            writeOutputFile(outputs.xlsx,
                            package::datasetXlsx(*module.mainDataset(),
                                                 package::sheetTitles(command.title(),
                                                                      run.VarEntidadeNome.isEmpty()
                                                                          ? modules.dmTce.CidadeCli
                                                                          : run.VarEntidadeNome,
                                                                      selection.monthBoxText)));
        // The text dump joins the page text with the statements the module ran.
        if (!outputs.dump.isEmpty())
            writeOutputFile(outputs.dump,
                            (pageDump(outputs.pages) + sqlDump(module.statementsRun())).toUtf8());
    };

    if (single) {
        // The last member, the pages, starts empty and is filled by the presenter.
        outputs = {m_options.pdf, m_options.csv, m_options.xlsx, m_options.dump, {}};
        const annexes::RunResult result = flow.run(*single, selection);
        stopHere();
        return exitCode(result);
    }

    std::vector<package::CheckLine> checks;
    // Only the package runs the checks first, for its cover; a batch gets no check lines.
    if (!m_options.packageFolder.isEmpty()) {
        checks =
            package::coverChecks([&] { return checks::runMonthChecks(context, run, selection); });
        stopHere();
    }
    return runMonth(modules.dm, modules.dmTce, modules.formatter, run, selection,
                    std::move(checks));
}

int CliSession::runMonth(data::Tdm& dm, data::TDmTCE& dmTce, const format::Formatter& formatter,
                         data::RunContext& run, const annexes::Selection& selection,
                         std::vector<package::CheckLine> checks) {
    // whole tells the package from the batch: only the package asks for a complete folder and for
    // concurrent statements.
    const bool whole = !m_options.packageFolder.isEmpty();
    package::PackageRequest request;
    request.folder = whole ? m_options.packageFolder : m_options.batchFolder;
    request.scope = whole ? package::Scope::Package : package::Scope::Batch;
    request.complete = whole;
    // Measured faster (package_bench): the annexes' statements run ahead on a second attachment.
    request.concurrent = whole;
    request.answers =
        package::Answers{m_options.answers.questions, m_options.answers.observation,
                         m_options.answers.saveObservation, m_options.answers.showSql};
    request.printTime = m_options.printTime;
    request.version = QStringLiteral(QARVEL_VERSION);
    request.checks = std::move(checks);
    package::MonthPackage::Progress progress;
    progress.log = [this](const QString& line) {
        m_log << line << Qt::endl;
    };
    // Lets MonthPackage see a received signal; the stopHere after the package returns turns it
    // into the interrupted exit.
    progress.stopRequested = [this] {
        return m_stop && m_stop->requested();
    };
    const package::PackageResult result =
        package::MonthPackage(dm, dmTce, formatter, run).run(request, selection, progress);
    stopHere();
    if (whole) {
        // Missing annexes outrank failed checks: a package with both exits with PackageIncomplete,
        // naming the summary file and the folder.
        if (result.failedCount() > 0) {
            m_log << QStringLiteral("Pacote incompleto: %1 anexo(s) não gerado(s); o %2 da pasta "
                                    "%3 diz quais e por quê.")
                         .arg(result.failedCount())
                         .arg(result.summary, QDir::toNativeSeparators(result.folder))
                  << Qt::endl;
            return PackageIncomplete;
        }
        if (result.checkFailed) {
            m_log << QStringLiteral("Pacote gravado, mas uma ou mais verificações entre anexos não "
                                    "conferem: veja a capa do %1.")
                         .arg(result.mergedPdf)
                  << Qt::endl;
            return CheckFailed;
        }
        return Success;
    }
    // The batch ends with the code of its first annex that did not print.
    for (const package::AnnexOutcome& annex : result.annexes) {
        // Annexes are looked at in order, and the first one with an error or not printed decides.
        // An error maps through exitCodeForError, given a stream whose text is discarded; an annex
        // that did not print gives Refused.
        if (annex.error) {
            QString discarded;
            QTextStream quiet(&discarded);
            return exitCodeForError(annex.error, quiet, 0);
        }
        if (annex.status == package::AnnexOutcome::Status::NotPrinted)
            return Refused;
    }
    return Success;
}

} // namespace qarvel::cli
