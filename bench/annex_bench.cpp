// Every annex of the command table that this version builds (or the ones named), for December
// of all entities on a demo year: the whole annex to PDF against the bare run of its own
// statements on the same connection, in one process. Prints one result row per annex, the peak
// memory and what the layout check finds on the pages (texts out of their boxes, cut or running
// into each other); exits 1 when the check finds anything. With --comandos <check box> it only
// runs that annex's statements once and ends: the floor that command_bench holds the command
// line's whole run against.
//
//   annex_bench <demo folder> [CheckBox5 ...]
//   annex_bench <demo folder> --comandos CheckBox5
#include "annexes/CommandTable.h"
#include "annexes/common/AnnexModule.h"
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

    // The annex's module with December's hand-over, all entities.
    std::unique_ptr<annexes::AnnexModule> module(const annexes::Command& command) {
        std::unique_ptr<annexes::AnnexModule> m = command.module(context);
        m->Tag = kMonth;
        m->MES = QStringLiteral("12");
        m->NOMEMES = data::RunContext::monthNames().value(kMonth - 1);
        m->DTFIM = annexes::AnnexModule::lastDayOfMonth(kMonth, dmTce.Mexer.toInt());
        m->askQuestions(ui, run);
        return m;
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

// Times one annex; returns the layout problems of its pages.
QStringList measure(Session& session, const annexes::Command& command, QTextStream& out) {
    double bare = 1e30;
    double annex = 1e30;
    int rows = 0;
    report::PageSet laidOut;
    for (int round = 0; round < kRounds; ++round) {
        std::unique_ptr<annexes::AnnexModule> module = session.module(command);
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
    bench::printResult(
        QStringLiteral("%1, dezembro (%2)")
            .arg(command.title().section(QStringLiteral(" - "), 0, 0), session.dmTce.Mexer),
        annex, bare, QStringLiteral("≤ 1.30"));

    QStringList problems;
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
        runStatements(session, *session.module(*commands.front()));
        return 0;
    }

    QStringList problems;
    for (const annexes::Command* command : commands)
        problems += measure(session, *command, out);
    out << QStringLiteral("pico de memória: %1 MB").arg(peakMegabytes(), 0, 'f', 1) << Qt::endl;
    out << QStringLiteral("verificação do layout: %1 problema(s)").arg(problems.size()) << Qt::endl;
    for (const QString& problem : problems.mid(0, 40))
        out << QStringLiteral("  ") << problem << Qt::endl;
    return problems.isEmpty() ? 0 : 1;
}
