// Annex 05 for December on a demo year: the whole annex to PDF against the bare run of its
// seventeen statements on the same connection, in one process. Prints the ratio, the peak memory
// and what the layout check finds on the pages (texts out of their boxes, cut or running into
// each other). With --comandos it only runs the seventeen statements once and ends: the floor
// that command_bench holds the command line's whole run against.
//
//   anexo05_bench <demo folder> [--comandos]
#include "annexes/in13/TDmAnexo05.h"
#include "bench/BenchTable.h"
#include "bench/DemoFolder.h"
#include "data/ScriptedInteraction.h"
#include "report/core/LayoutCheck.h"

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

// On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives megabytes: 524288 becomes 512.0.
double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

} // namespace

int main(int argc, char* argv[]) {
    // The offscreen platform is used unless the caller chose one, so the benchmark runs without a
    // display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QTextStream out(stdout);
    const data::ServiceAccount account = data::ServiceAccount::fromEnvironment();

    const QStringList arguments = QGuiApplication::arguments();
    // Only the exact form "program folder --comandos" selects this mode. Any word count other than
    // 2 or that form prints the usage line and exits with 2.
    const bool statementsOnly =
        arguments.size() == 3 && arguments[2] == QLatin1String("--comandos");
    if (arguments.size() != 2 && !statementsOnly) {
        std::fprintf(stderr, "uso: anexo05_bench <pasta de demonstração> [--comandos]\n");
        return 2;
    }
    const std::optional<fixture::Installation> installation = bench::demoInstallation(arguments[1]);
    if (!installation)
        return 2;
    const int year = installation->year();
    const data::Configuration configuration = installation->configuration();
    QTemporaryDir scratch;

    data::ScriptedInteraction ui;
    data::Tdm dm(configuration, account, ui, [] { return true; });
    data::TDmTCE dmTce(dm, ui);
    dmTce.Mexer = QString::number(year);
    format::Formatter formatter;
    const QString pdf = scratch.path() + QStringLiteral("/anexo05.pdf");
    // Every report's screen presenter is replaced by an export to the one PDF in the scratch
    // folder. The path is captured by reference and lives until main returns.
    annexes::ModuleContext context{dm, dmTce, ui, formatter, [&pdf](report::Report& report) {
                                       report.setScreenPresenter(
                                           [&pdf](report::Report& r, const report::PageSet& pages) {
                                               r.exportPdf(pages, pdf);
                                           });
                                   }};
    // The connection is opened once, and both the bare statements and the annex run on it.
    dm.Conexao.open();

    if (statementsOnly) {
        annexes::TDmAnexo05 module(context);
        // The December hand-over: Tag 12, MES "12" and DTFIM the last day of December of the
        // installation's year.
        module.Tag = 12;
        module.MES = QStringLiteral("12");
        module.DTFIM = annexes::AnnexModule::lastDayOfMonth(12, year);
        // Each statement's SQL text is run once and its rows are discarded.
        for (const auto& statement : module.statements())
            dm.Conexao.select(statement.second);
        return 0;
    }

    // Starting at 1e30 lets the first round's times always replace these.
    double bare = 1e30;
    double annex = 1e30;
    int rows = 0;
    report::PageSet laidOut;
    for (int round = 0; round < kRounds; ++round) {
        // A fresh module each round, so no round reuses another's state.
        annexes::TDmAnexo05 module(context);
        module.Tag = 12;
        module.MES = QStringLiteral("12");
        module.DTFIM = annexes::AnnexModule::lastDayOfMonth(12, year);

        QElapsedTimer timer;
        timer.start();
        for (const auto& statement : module.statements())
            rows += int(dm.Conexao.select(statement.second).rows.size());
        bare = std::min(bare, timer.nsecsElapsed() / 1e9);

        timer.restart();
        module.Imprimir();
        annex = std::min(annex, timer.nsecsElapsed() / 1e9);
        // Only the last round's pages are kept; they are counted and given to the layout check.
        laidOut = module.relatorio().layOut();
    }
    out << QStringLiteral("Anexo 05 de dezembro: %1 linhas lidas por rodada, %2 páginas")
               .arg(rows / kRounds)
               .arg(laidOut.pageCount())
        << Qt::endl;
    out << QStringLiteral("comandos sozinhos: %1 s; anexo inteiro até o PDF: %2 s")
               .arg(bare, 0, 'f', 3)
               .arg(annex, 0, 'f', 3)
        << Qt::endl;
    out << QStringLiteral("razão anexo / comandos: %1 (meta: até 1,3)").arg(annex / bare, 0, 'f', 2)
        << Qt::endl;
    out << QStringLiteral("pico de memória: %1 MB").arg(peakMegabytes(), 0, 'f', 1) << Qt::endl;
    out.flush();
    // printResult makes the ratio annex / bare; the goal is shown as text and is not enforced
    // here.
    bench::printResult(QStringLiteral("Anexo 05 dezembro no processo (%1)").arg(year), annex, bare,
                       QStringLiteral("≤ 1.30"));

    QStringList problems;
    for (const report::TextFitProblem& problem : report::textFitProblems(laidOut))
        problems << problem.describe();
    for (const report::TextOverlap& overlap : report::overlappingTexts(laidOut))
        problems << overlap.describe();
    out << QStringLiteral("verificação do layout: %1 problema(s)").arg(problems.size()) << Qt::endl;
    // Only the first 20 problems are listed, but the count above includes all of them.
    for (const QString& problem : problems.mid(0, 20))
        out << QStringLiteral("  ") << problem << Qt::endl;
    // The exit code depends only on the layout check: 1 when anything was found, whatever the
    // ratio.
    return problems.isEmpty() ? 0 : 1;
}
