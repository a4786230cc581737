// Every annex of the command table that this version builds (or the ones named), for December
// of all entities on a demo year: the whole annex to PDF against the bare run of its own
// statements on the same connection, in one process (the annexes of typed data, which read a
// file, only with their time). Prints one result row per annex, the peak
// memory and what the layout check finds on the pages (texts out of their boxes, cut or running
// into each other). An annex that runs faster equivalents of its original statements also gets
// its statements timed against the originals, and its figures compared with theirs for every
// month. Exits 1 when the layout check or a figure finds anything. With --comandos <check box>
// it only runs the original statements of that annex once and ends: the floor that command_bench
// holds the command line's whole run against.
//
//   annex_bench <demo folder> [CheckBox5 ...]
//   annex_bench <demo folder> --comandos CheckBox5
#include "annexes/CommandTable.h"
#include "annexes/common/AnnexModule.h"
#include "annexes/common/ReferenceCheck.h"
#include "annexes/common/StartUp.h"
#include "bench/BenchTable.h"
#include "bench/DemoFolder.h"
#include "data/RunContext.h"
#include "data/ScriptedInteraction.h"
#include "report/core/LayoutCheck.h"
#include "sql/InstallationScript.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

using namespace qarvel;

namespace {

constexpr int kRounds = 3;
constexpr int kMonth = 12;

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The data modules over a demo installation, with the PDF device of every module.
struct Session {
    Session(const fixture::Installation& installation, const QString& pdf)
        : configuration(installation.configuration()),
          dm(configuration, data::ServiceAccount::fromEnvironment(), ui, [] { return true; }),
          dmTce(dm, ui), context{dm, dmTce, ui, formatter, [pdf](report::Report& report) {
                                     report.setScreenPresenter(
                                         [pdf](report::Report& r, const report::PageSet& pages) {
                                             r.exportPdf(pages, pdf);
                                         });
                                 }} {
        dmTce.Mexer = QString::number(installation.year());
        // The procedures some annexes read, installed as the program's start-up does.
        annexes::StartUp startUp(dm, dmTce);
        startUp.connect();
        startUp.ensureErroException();
        startUp.installProcedures(
            installation.year(),
            annexes::InstallationScripts{sql::installationScript(), sql::rules2020Script()});
    }

    // The annex's module with a month's hand-over, all entities.
    std::unique_ptr<annexes::AnnexModule> module(const annexes::ModuleFactory& factory,
                                                 int month = kMonth) {
        std::unique_ptr<annexes::AnnexModule> m = factory(context);
        handOver(*m, month);
        m->askQuestions(ui, run);
        return m;
    }

    void handOver(annexes::AnnexModule& m, int month) const {
        m.Tag = month;
        m.MES = QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
        m.NOMEMES = data::RunContext::monthNames().value(month - 1);
        m.DTFIM = annexes::AnnexModule::lastDayOfMonth(month, dmTce.Mexer.toInt());
    }

    data::Configuration configuration;
    data::ScriptedInteraction ui;
    data::Tdm dm;
    data::TDmTCE dmTce;
    format::Formatter formatter;
    data::RunContext run;
    annexes::ModuleContext context;
};

int runStatements(Session& session, annexes::AnnexModule& module) {
    int rows = 0;
    for (const auto& statement : module.statements())
        rows += int(session.dm.Conexao.select(statement.second).rows.size());
    return rows;
}

// Times the original statements against the annex's own, which took `grouped` seconds, and
// compares the figures of every month; returns the differences found.
QStringList compareWithReference(Session& session, const annexes::Command& command, double grouped,
                                 QTextStream& out) {
    // Once: on a large year the original statements take several times the annex's own.
    std::unique_ptr<annexes::AnnexModule> module = session.module(command.reference);
    QElapsedTimer timer;
    timer.start();
    runStatements(session, *module);
    const double part = timer.nsecsElapsed() / 1e9;
    bench::printResult(
        QStringLiteral("%1, comandos agrupados contra os originais (%2)")
            .arg(command.title().section(QStringLiteral(" - "), 0, 0), session.dmTce.Mexer),
        grouped, part, QStringLiteral("≤ 1.00"));

    QStringList problems;
    for (int month = 1; month <= 12; ++month) {
        const QStringList differences = annexes::referenceDifferences(
            command, session.context,
            [&session, month](annexes::AnnexModule& m) { session.handOver(m, month); });
        for (const QString& difference : differences.mid(0, 5))
            problems << QStringLiteral("%1, mês %2: %3")
                            .arg(command.checkBox)
                            .arg(month)
                            .arg(difference);
    }
    out << QStringLiteral("%1: figuras dos doze meses %2 às dos comandos originais")
               .arg(command.title(),
                    problems.isEmpty() ? QStringLiteral("iguais") : QStringLiteral("diferentes"))
        << Qt::endl;
    return problems;
}

// Times one annex; returns the layout problems of its pages.
QStringList measure(Session& session, const annexes::Command& command, QTextStream& out) {
    double bare = 1e30;
    double annex = 1e30;
    int rows = 0;
    bool fromFile = false;
    report::PageSet laidOut;
    for (int round = 0; round < kRounds; ++round) {
        std::unique_ptr<annexes::AnnexModule> module = session.module(command.module);
        fromFile = module->statements().empty();
        QElapsedTimer timer;
        timer.start();
        rows = runStatements(session, *module);
        bare = std::min(bare, timer.nsecsElapsed() / 1e9);

        timer.restart();
        module->Imprimir();
        annex = std::min(annex, timer.nsecsElapsed() / 1e9);
        laidOut = module->relatorio().layOut();
    }
    out << QStringLiteral("%1 de dezembro: %2 linhas lidas, %3 páginas; comandos %4 s, anexo "
                          "até o PDF %5 s")
               .arg(command.title())
               .arg(rows)
               .arg(laidOut.pageCount())
               .arg(bare, 0, 'f', 3)
               .arg(annex, 0, 'f', 3)
        << Qt::endl;
    out.flush();
    // An annex of typed data reads its file, not the database: there is no floor to hold it
    // against, only the layout check.
    if (!fromFile)
        bench::printResult(
            QStringLiteral("%1, dezembro (%2)")
                .arg(command.title().section(QStringLiteral(" - "), 0, 0), session.dmTce.Mexer),
            annex, bare, QStringLiteral("≤ 1.30"));

    QStringList problems;
    if (command.reference)
        problems += compareWithReference(session, command, bare, out);
    for (const report::TextFitProblem& problem : report::textFitProblems(laidOut))
        problems << command.checkBox + QStringLiteral(": ") + problem.describe();
    for (const report::TextOverlap& overlap : report::overlappingTexts(laidOut))
        problems << command.checkBox + QStringLiteral(": ") + overlap.describe();
    return problems;
}

} // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QTextStream out(stdout);

    QStringList arguments = QGuiApplication::arguments().mid(1);
    const bool statementsOnly =
        arguments.size() == 3 && arguments[1] == QLatin1String("--comandos");
    if (arguments.isEmpty() ||
        (arguments.contains(QStringLiteral("--comandos")) && !statementsOnly)) {
        std::fprintf(stderr, "uso: annex_bench <pasta de demonstração> [CheckBox5 ...]\n"
                             "     annex_bench <pasta de demonstração> --comandos CheckBox5\n");
        return 2;
    }
    const std::optional<fixture::Installation> installation =
        bench::demoInstallation(arguments.takeFirst());
    if (!installation)
        return 2;
    if (statementsOnly)
        arguments.removeFirst();

    std::vector<const annexes::Command*> commands;
    for (const annexes::Command& command : annexes::commandTable()) {
        if (command.module && (arguments.isEmpty() || arguments.contains(command.checkBox)))
            commands.push_back(&command);
    }
    if (commands.empty()) {
        std::fprintf(stderr, "nenhum anexo construído com esses nomes\n");
        return 2;
    }

    QTemporaryDir scratch;
    Session session(*installation, scratch.filePath(QStringLiteral("anexo.pdf")));
    if (statementsOnly) {
        const annexes::Command& command = *commands.front();
        runStatements(session,
                      *session.module(command.reference ? command.reference : command.module));
        return 0;
    }

    QStringList problems;
    for (const annexes::Command* command : commands)
        problems += measure(session, *command, out);
    out << QStringLiteral("pico de memória: %1 MB").arg(peakMegabytes(), 0, 'f', 1) << Qt::endl;
    out << QStringLiteral("verificação do layout e das figuras: %1 problema(s)")
               .arg(problems.size())
        << Qt::endl;
    for (const QString& problem : problems.mid(0, 40))
        out << QStringLiteral("  ") << problem << Qt::endl;
    return problems.isEmpty() ? 0 : 1;
}
