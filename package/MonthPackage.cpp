/*
 * Runs every annex planned for a month and records an outcome for each. In a complete package, it
 * also writes a merged PDF with front pages and a summary CSV into a staging folder and commits
 * that folder at the end. run builds a ModuleContext whose report hook queues the pages on a
 * BackgroundPdfWriter and records the file names in `current`, and a GenerationFlow whose
 * onPrinted hook writes the CSV and, in a complete package, the XLSX. When concurrent running is
 * requested, StatementsAhead receives each annex's statements, queued from the last annex back,
 * and the connection's ranAhead hook takes its answers. Outcomes are updated as the background
 * PDFs finish, and a failed PDF write turns a generated annex into a failed one.
 */
#include "package/MonthPackage.h"

#include "annexes/CommandTable.h"
#include "annexes/FileAnnexWindows.h"
#include "data/ErrorCause.h"
#include "data/error/Errors.h"
#include "data/files/OutputFile.h"
#include "data/firebird/FirebirdError.h"
#include "package/BackgroundPdfWriter.h"
#include "package/DatasetCsv.h"
#include "package/PackageFolder.h"
#include "package/PackageSummary.h"
#include "package/PdfJoin.h"
#include "package/SpreadsheetExport.h"
#include "package/StatementsAhead.h"
#include "report/core/PdfOutput.h"
#include "report/core/ReportError.h"
#include "report/core/ReportRoutines.h"

#include <QDir>

#include <optional>

namespace qarvel::package {

namespace {

// A failed write becomes an AppError that names the path, and it aborts the run.
void writeFile(const QString& path, const QByteArray& bytes) {
    if (const std::optional<QString> failure = files::writeOutputFile(path, bytes))
        throw data::AppError(
            data::AppError::Kind::Other,
            QStringLiteral("Não foi possível gravar o arquivo %1: %2.").arg(path, *failure));
}

// The messages an annex showed, as one reason.
QString reasonOf(const QStringList& messages, const QString& otherwise) {
    // Whitespace in each message is collapsed and the messages are joined with spaces. For
    // example, "a\n b" and "c" give "a b c". With no messages, `otherwise` is returned.
    QStringList texts;
    for (const QString& message : messages)
        texts << message.simplified();
    return texts.isEmpty() ? otherwise : texts.join(u' ');
}

// Clears the main connection's hook before the statements ahead end.
class RunAheadOn {
public:
    // The hook holds `ahead` by reference, so the object must be destroyed before `ahead`; run
    // declares it after `ahead` for that reason.
    RunAheadOn(data::Connection& connection, StatementsAhead& ahead) : m_connection(connection) {
        m_connection.ranAhead = [&ahead](const QString& sql) {
            return ahead.take(sql);
        };
    }
    ~RunAheadOn() { m_connection.ranAhead = nullptr; }
    RunAheadOn(const RunAheadOn&) = delete;
    RunAheadOn& operator=(const RunAheadOn&) = delete;

private:
    data::Connection& m_connection;
};

// The name of the annex's PDF in the folder.
QString pdfOf(const AnnexOutcome& annex) {
    // Returns the first file that ends in ".PDF" (the case must match) or an empty string.
    for (const QString& file : annex.files) {
        if (file.endsWith(QStringLiteral(".PDF")))
            return file;
    }
    return QString();
}

// Tells the annexes whose PDF was drawn: generated, or failed when the PDF could not be
// written (its pages are then not in the package).
void tellPdfsFinished(std::vector<AnnexOutcome>& annexes,
                      const std::vector<BackgroundPdfWriter::Finished>& finished,
                      const QString& folder, const std::function<void(const QString&)>& log) {
    // pdf.key is the index that was given to the writer, which is the plan index. Outcomes are
    // pushed one per plan entry in order, so it is also the index into annexes.
    for (const BackgroundPdfWriter::Finished& pdf : finished) {
        AnnexOutcome& annex = annexes[pdf.key];
        if (!pdf.error) {
            // The "Gerado" line was held back in run until the PDF was written.
            if (annex.status == AnnexOutcome::Status::Generated)
                log(QStringLiteral("Gerado: %1")
                        .arg(QDir::toNativeSeparators(QDir(folder).filePath(pdfOf(annex)))));
            continue;
        }
        annex.status = AnnexOutcome::Status::Failed;
        annex.error = pdf.error;
        annex.reason = describeError(pdf.error);
        // With 0 pages, the annex is left out of the merged PDF and the index shows "-".
        annex.pages = 0;
        annex.files.removeAll(pdfOf(annex));
        log(QStringLiteral("Falhou: %1: %2").arg(annex.command->title(), annex.reason));
    }
}

} // namespace

// Rethrows the exception and describes it by the first handler that matches. bad_alloc must come
// before std::exception because it derives from it.
QString describeError(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const fb::FirebirdError& firebird) {
        return QStringLiteral("Erro do banco de dados: ") + data::explainFirebirdError(firebird);
    } catch (const data::AppError& application) {
        return application.text();
    } catch (const report::ReportError& report) {
        return report.text();
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Memória insuficiente para gerar o anexo.");
    } catch (const std::exception& other) {
        return QStringLiteral("Erro interno do QARVEL: ") + QString::fromLocal8Bit(other.what());
    } catch (...) {
        return QStringLiteral("Erro interno desconhecido do QARVEL.");
    }
}

QString AnnexOutcome::statusText() const {
    switch (status) {
    case Status::Generated:
        return QStringLiteral("Gerado");
    case Status::NotPrinted:
        return QStringLiteral("Não gerado");
    case Status::Failed:
        return QStringLiteral("Falhou");
    case Status::Unavailable:
        return QStringLiteral("Não disponível");
    case Status::NoFile:
        return QStringLiteral("Não digitado");
    }
    // Reached only for values outside the enum.
    return QString();
}

int PackageResult::failedCount() const {
    // Counts annexes that failed or printed nothing; unavailable and untyped annexes are not
    // counted.
    return int(std::count_if(annexes.begin(), annexes.end(), [](const AnnexOutcome& annex) {
        return annex.status == AnnexOutcome::Status::Failed ||
               annex.status == AnnexOutcome::Status::NotPrinted;
    }));
}

QString MonthPackage::mergedName(int year, int month) {
    // For example, 2026 and 3 give "PACOTE_2026_03.PDF".
    return QStringLiteral("PACOTE_%1_%2.PDF").arg(year).arg(month, 2, 10, QLatin1Char('0'));
}

MonthPackage::MonthPackage(data::Tdm& dm, data::TDmTCE& dmTce, const format::Formatter& formatter,
                           data::RunContext& run)
    : m_dm(dm), m_dmTce(dmTce), m_formatter(formatter), m_run(run) {}

PackageResult MonthPackage::run(const PackageRequest& request, const annexes::Selection& selection,
                                const Progress& progress) {
    // monthIndex counts from 0.
    const int month = selection.monthIndex + 1;
    const std::vector<PlannedAnnex> plan =
        planMonth(annexes::commandTable(), month, request.scope, m_dm.configuration());
    const auto log = [&progress](const QString& line) {
        if (progress.log)
            progress.log(line);
    };

    // A complete package writes into staging and appears in the folder only when it is committed.
    // Otherwise, the files go straight into the folder, which is created if needed.
    std::optional<PackageFolder> staging;
    if (request.complete) {
        staging.emplace(request.folder, summaryName());
    } else if (!QDir().mkpath(request.folder)) {
        throw data::AppError(data::AppError::Kind::Other,
                             QStringLiteral("Não é possível criar a pasta %1.")
                                 .arg(QDir::toNativeSeparators(request.folder)));
    }
    const QDir folder(staging ? staging->path() : request.folder);

    PackageInteraction ui(request.answers, {log, nullptr, progress.pages, progress.cancelRequested,
                                            progress.stopRequested});
    // The annex being run: where its files go and how many pages it laid out.
    struct Current {
        std::size_t index = 0;
        QString base;
        int pages = 0;
        QStringList files;
    } current;
    // Declared after the staging folder, so it stops before the folder goes.
    BackgroundPdfWriter pdfWriter;
    annexes::ModuleContext context{
        m_dm, m_dmTce, ui, m_formatter, [&](report::Report& report) {
            // No preview and no printer: whatever CONFIG.INI says, the pages go to the files.
            report.printSettings().device = report::DeviceType::Screen;
            report::setExportDocumentInfo(report.printSettings());
            if (request.printTime.isValid())
                report.setPrintTime(request.printTime);
            // The PDF is only queued here. The file name and page count are recorded now, before
            // the file exists.
            report.setScreenPresenter([&](report::Report& r, const report::PageSet& pages) {
                const QString name = current.base + QStringLiteral(".PDF");
                pdfWriter.write(current.index, pages, folder.filePath(name), r.documentInfo());
                current.files << name;
                current.pages = pages.pageCount();
            });
        }};
    annexes::FileAnnexWindows windows(context);
    context.windows = &windows;
    annexes::GenerationFlow flow(context, m_run);
    // Annexes without a main dataset get no CSV. The XLSX is written only in a complete package,
    // and its sheet uses the city's name when no entity is chosen.
    flow.onPrinted = [&](annexes::AnnexModule& module, const annexes::Command& command) {
        const dataset::Dataset* rows = module.mainDataset();
        if (!rows)
            return;
        const QString csv = current.base + QStringLiteral(".CSV");
        writeFile(folder.filePath(csv), datasetCsv(*rows, m_formatter));
        current.files << csv;
        if (!request.complete)
            return;
        const QString xlsx = current.base + QStringLiteral(".XLSX");
        writeFile(
            folder.filePath(xlsx),
            datasetXlsx(*rows, sheetTitles(command.title(),
                                           m_run.VarEntidadeNome.isEmpty() ? m_dmTce.CidadeCli
                                                                           : m_run.VarEntidadeNome,
                                           selection.monthBoxText)));
        current.files << xlsx;
    };

    // The statements each annex will run, as its module lists them; nothing when they cannot be
    // told beforehand (the annex then runs them itself and tells what went wrong).
    PackageInteraction quiet(request.answers, {});
    annexes::ModuleContext quietContext{m_dm, m_dmTce, quiet, m_formatter, {}};
    const auto statementsOf = [&](const annexes::Command& command) {
        QStringList statements;
        if (command.kind != annexes::CommandKind::Annex)
            return statements;
        try {
            std::unique_ptr<annexes::AnnexModule> module = command.module(quietContext);
            // The module gets the same handover that the flow would give it, so it lists the
            // statements of the real run.
            static_cast<annexes::HandOver&>(*module) =
                annexes::GenerationFlow::handOver(command, selection, m_run, QString());
            module->askQuestions(quiet, m_run);
            for (const auto& statement : module->statements())
                statements << statement.second;
        } catch (...) {
            statements.clear();
        }
        return statements;
    };
    std::optional<StatementsAhead> ahead;
    std::optional<RunAheadOn> aheadOn;
    // The two hold together: the hook is cleared before the statements ahead end, because
    // destruction runs in reverse order.
    if (request.concurrent) {
        ahead.emplace(m_dm.Conexao);
        aheadOn.emplace(m_dm.Conexao, *ahead);
    }
    // Queued from the last annex back: the second attachment works from the end of the package
    // while this one runs the annexes from the start, running itself the statements not taken
    // yet, so the two meet in the middle instead of this one waiting for the other at the end.
    for (std::size_t i = plan.size(); ahead && i-- > 0;) {
        if (plan[i].kind == PlannedAnnex::Kind::Generate)
            ahead->add(statementsOf(*plan[i].command));
    }

    PackageResult result;
    // A stop throws Interrupted, which leaves run altogether. A cancel, by contrast, ends the loop
    // and returns a result.
    const auto safePoint = [&progress] {
        if (progress.stopRequested && progress.stopRequested())
            throw data::Interrupted(0);
    };
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const PlannedAnnex& planned = plan[i];
        const annexes::Command& command = *planned.command;
        safePoint();
        // An annex is cancelled before it starts: no outcome is pushed for it.
        if (progress.cancelRequested && progress.cancelRequested()) {
            result.cancelled = true;
            break;
        }
        AnnexOutcome outcome;
        outcome.command = &command;
        // Annexes that are not generated get an outcome with the planned reason and no files.
        if (planned.kind != PlannedAnnex::Kind::Generate) {
            outcome.status = planned.kind == PlannedAnnex::Kind::Unavailable
                                 ? AnnexOutcome::Status::Unavailable
                                 : AnnexOutcome::Status::NoFile;
            outcome.reason = planned.reason;
            if (planned.kind == PlannedAnnex::Kind::Unavailable)
                log(QStringLiteral("Não disponível nesta versão: %1").arg(command.title()));
            result.annexes.push_back(outcome);
            continue;
        }
        if (progress.annexStarted)
            progress.annexStarted(int(i), int(plan.size()), command.title());
        current = Current{i, annexFileBase(command, month), 0, {}};
        // Drops messages left over from earlier, so that reasonOf sees only this annex's messages.
        ui.takeMessages();
        annexes::RunResult run = annexes::RunResult::NotPrinted;
        // Interrupted and TerminateProgram propagate. Any other exception marks only this annex as
        // failed, and `run` stays NotPrinted.
        try {
            run = flow.run(command, selection);
        } catch (const data::Interrupted&) {
            throw;
        } catch (const data::TerminateProgram&) {
            throw;
        } catch (...) {
            outcome.status = AnnexOutcome::Status::Failed;
            outcome.error = std::current_exception();
            outcome.reason = describeError(outcome.error);
            log(QStringLiteral("Falhou: %1: %2").arg(command.title(), outcome.reason));
        }
        safePoint();
        // When the annex was cancelled, the loop ends without pushing an outcome for it.
        if (run == annexes::RunResult::Cancelled) {
            result.cancelled = true;
            break;
        }
        outcome.files = current.files;
        // A status from an exception is kept. Only a run that ended normally is sorted by its
        // result.
        if (!outcome.error) {
            switch (run) {
            case annexes::RunResult::Printed:
            case annexes::RunResult::Published:
                outcome.status = AnnexOutcome::Status::Generated;
                break;
            case annexes::RunResult::PublicationFailed:
                outcome.status = AnnexOutcome::Status::Failed;
                outcome.reason =
                    reasonOf(ui.takeMessages(), QStringLiteral("a publicação no Portal da "
                                                               "Transparência falhou"));
                break;
            default:
                outcome.status = AnnexOutcome::Status::NotPrinted;
                outcome.reason =
                    reasonOf(ui.takeMessages(), QStringLiteral("o anexo não imprimiu nada"));
                break;
            }
        }
        // A failed annex keeps its pages when it laid any out, for example when its publication
        // failed after printing.
        if (outcome.status == AnnexOutcome::Status::Generated ||
            (outcome.status == AnnexOutcome::Status::Failed && current.pages > 0))
            outcome.pages = current.pages;
        // With a PDF, the annex is told generated once its PDF is written.
        if (outcome.status == AnnexOutcome::Status::Generated && !current.files.isEmpty() &&
            pdfOf(outcome).isEmpty())
            log(QStringLiteral("Gerado: %1")
                    .arg(QDir::toNativeSeparators(
                        QDir(request.folder).filePath(current.files.front()))));
        result.annexes.push_back(outcome);
        // Applies the PDFs finished so far, including those of earlier annexes.
        tellPdfsFinished(result.annexes, pdfWriter.takeFinished(), request.folder, log);
    }
    if (ahead)
        result.statementsRanAhead = ahead->answered();
    // A cancelled complete package is not committed, so its remaining PDFs are neither awaited nor
    // reported here.
    if (!(result.cancelled && staging))
        tellPdfsFinished(result.annexes, pdfWriter.finish(), request.folder, log);
    if (result.cancelled) {
        log(staging ? QStringLiteral("Pacote cancelado: nada foi gravado em %1.")
                          .arg(QDir::toNativeSeparators(request.folder))
                    : QStringLiteral("Lote cancelado."));
        return result;
    }
    // Without a package, the run ends here with the files in the folder as given.
    if (!staging) {
        result.folder = request.folder;
        return result;
    }

    // The index follows plan order, and this order is what layOutFront numbers from.
    std::vector<IndexLine> index;
    for (const AnnexOutcome& annex : result.annexes)
        index.push_back(IndexLine{annex.command->publicationCode, annex.command->title(),
                                  annex.pages, annex.statusText(), annex.reason, 0});
    // QStringList::value gives an empty name when the month falls outside NomeMes.
    CoverInfo info{m_dmTce.CidadeCli, m_run.VarEntidadeNome,
                   QStringLiteral("%1 de %2").arg(m_run.NomeMes.value(month - 1)).arg(m_run.ANO),
                   request.printTime.isValid() ? request.printTime : QDateTime::currentDateTime(),
                   request.version};
    // The settings serve only to give the merged PDF the same author as the annex PDFs.
    report::PrintSettings settings;
    report::setExportDocumentInfo(settings);
    const report::PdfDocumentInfo mergedInfo{QStringLiteral("Pacote de anexos - ") + info.monthText,
                                             settings.pdfAuthor};
    // Only annexes with pages are joined, in index order, so their positions match the page
    // numbers that layOutFront computes.
    QStringList annexPdfs;
    for (const AnnexOutcome& annex : result.annexes) {
        if (annex.pages > 0)
            annexPdfs << staging->filePath(pdfOf(annex));
    }
    result.mergedPdf = mergedName(m_run.ANO, month);
    writeFile(staging->filePath(result.mergedPdf),
              joinPdfs(report::renderPdf(layOutFront(info, request.checks, index, m_formatter),
                                         mergedInfo),
                       annexPdfs, mergedInfo));
    result.summary = summaryName();
    writeFile(staging->filePath(result.summary), summaryCsv(result.annexes, index));
    // Any check that did not pass marks the package.
    result.checkFailed = std::any_of(request.checks.begin(), request.checks.end(),
                                     [](const CheckLine& check) { return !check.passed; });
    // Commits only after every file has been written. Any throw before this point leaves the
    // staging folder uncommitted.
    staging->commit();
    result.folder = QDir::cleanPath(QFileInfo(request.folder).absoluteFilePath());
    log(QStringLiteral("Pacote gravado em %1: %2 anexos gerados, %3 não gerados.")
            .arg(QDir::toNativeSeparators(result.folder))
            .arg(std::count_if(result.annexes.begin(), result.annexes.end(),
                               [](const AnnexOutcome& annex) {
                                   return annex.status == AnnexOutcome::Status::Generated;
                               }))
            .arg(result.failedCount()));
    return result;
}

} // namespace qarvel::package
