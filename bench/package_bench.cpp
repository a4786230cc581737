// The month's package of December on a demo year, to its folder (each annex's PDF, CSV and
// workbook, the merged PDF with cover and index, the summary), against the sum of the bare runs
// of its annexes' own statements on the same connection, in one process. The bare statements run
// before and after each package and the package is set against the mean of the two, so a
// machine whose speed drifts during the run does not skew the ratio; the package on two
// attachments runs three times and its median ratio is the result.
//
//   package_bench <demo folder>
#include "annexes/CommandTable.h"
#include "annexes/common/AnnexModule.h"
#include "annexes/common/StartUp.h"
#include "bench/BenchTable.h"
#include "bench/DemoFolder.h"
#include "data/RunContext.h"
#include "data/ScriptedInteraction.h"
#include "package/MonthPackage.h"
#include "package/PackagePlan.h"
#include "sql/InstallationScript.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

using namespace qarvel;

namespace {

constexpr int kMonth = 12;
constexpr int kConcurrentRounds = 3;

QString connectionsText(bool concurrent) {
    return concurrent ? QStringLiteral("duas conexões") : QStringLiteral("uma conexão");
}

// The data modules over a demo installation, started as the command line starts.
struct Session {
    explicit Session(const fixture::Installation& installation)
        : configuration(installation.configuration()),
          dm(configuration, data::ServiceAccount::fromEnvironment(), ui, [] { return true; }),
          dmTce(dm, ui), context{dm, dmTce, ui, formatter, {}} {
        annexes::StartUp startUp(dm, dmTce);
        startUp.connect();
        startUp.ensureErroException();
        run.NomeMes = data::RunContext::monthNames();
        startUp.readClient(run);
        startUp.installProcedures(
            installation.year(),
            annexes::InstallationScripts{sql::installationScript(), sql::rules2020Script()});
        annexes::changeMonth(dmTce, run, kMonth - 1);
    }

    data::Configuration configuration;
    data::ScriptedInteraction ui;
    data::Tdm dm;
    data::TDmTCE dmTce;
    format::Formatter formatter;
    data::RunContext run;
    annexes::ModuleContext context;
};

// The statements of every annex the package generates, each run once bare; seconds.
double bareStatements(Session& session, QTextStream& out, bool tell) {
    const std::vector<package::PlannedAnnex> plan = package::planMonth(
        annexes::commandTable(), kMonth, package::Scope::Package, session.configuration);
    double total = 0;
    for (const package::PlannedAnnex& planned : plan) {
        if (planned.kind != package::PlannedAnnex::Kind::Generate)
            continue;
        std::unique_ptr<annexes::AnnexModule> module = planned.command->module(session.context);
        module->Tag = kMonth;
        module->MES = QStringLiteral("12");
        module->NOMEMES = session.run.NomeMes.value(kMonth - 1);
        module->DTFIM = session.run.VarDataFim;
        module->askQuestions(session.ui, session.run);
        QElapsedTimer timer;
        timer.start();
        for (const auto& statement : module->statements())
            session.dm.Conexao.select(statement.second);
        const double seconds = timer.nsecsElapsed() / 1e9;
        total += seconds;
        if (tell)
            out << QStringLiteral("  %1: comandos %2 s")
                       .arg(planned.command->title())
                       .arg(seconds, 0, 'f', 3)
                << Qt::endl;
    }
    return total;
}

} // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QTextStream out(stdout);
    const QStringList arguments = QGuiApplication::arguments().mid(1);
    if (arguments.size() != 1) {
        std::fprintf(stderr, "uso: package_bench <pasta de demonstração>\n");
        return 2;
    }
    const std::optional<fixture::Installation> installation =
        bench::demoInstallation(arguments.front());
    if (!installation)
        return 2;
    Session session(*installation);

    // Once to bring the database's pages into memory.
    bareStatements(session, out, false);
    double before = bareStatements(session, out, true);

    QTemporaryDir scratch;
    bool complete = true;
    int round = 0;
    // The concurrent package, the goal's, runs several times: on a shared machine one pair of
    // runs can fall on a slow minute, and the median ratio is the figure to quote.
    for (const bool concurrent : {false, true}) {
        std::vector<std::pair<double, double>> runs; // package, floor
        const int rounds = concurrent ? kConcurrentRounds : 1;
        for (int i = 0; i < rounds; ++i) {
            package::PackageRequest request;
            request.folder = scratch.filePath(QString::number(++round));
            request.version = QStringLiteral("bench");
            request.concurrent = concurrent;
            annexes::Selection selection;
            selection.monthIndex = kMonth - 1;
            selection.monthBoxText = QStringLiteral("12 - Dezembro");
            QElapsedTimer timer;
            timer.start();
            const package::PackageResult result =
                package::MonthPackage(session.dm, session.dmTce, session.formatter, session.run)
                    .run(request, selection, package::MonthPackage::Progress());
            const double whole = timer.nsecsElapsed() / 1e9;
            const double after = bareStatements(session, out, false);
            const double floor = (before + after) / 2;
            int pages = 0;
            for (const package::AnnexOutcome& annex : result.annexes) {
                pages += annex.pages;
                if (annex.status != package::AnnexOutcome::Status::Generated)
                    out << QStringLiteral("  %1: %2 %3")
                               .arg(annex.command->title(), annex.statusText(), annex.reason)
                        << Qt::endl;
            }
            complete = complete && result.failedCount() == 0;
            out << QStringLiteral("pacote de dezembro, %1: %2 anexos, %3 páginas, %4 s; comandos "
                                  "%5 s (antes e depois: %6 s, %7 s); %8 comandos adiantados; "
                                  "razão %9")
                       .arg(connectionsText(concurrent))
                       .arg(result.annexes.size())
                       .arg(pages)
                       .arg(whole, 0, 'f', 3)
                       .arg(floor, 0, 'f', 3)
                       .arg(before, 0, 'f', 3)
                       .arg(after, 0, 'f', 3)
                       .arg(result.statementsRanAhead)
                       .arg(whole / floor, 0, 'f', 2)
                << Qt::endl;
            before = after;
            runs.push_back({whole, floor});
        }
        std::sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) {
            return a.first / a.second < b.first / b.second;
        });
        const auto [median, floor] = runs[runs.size() / 2];
        bench::printResult(QStringLiteral("pacote de dezembro, %1 (%2), mediana de %3")
                               .arg(connectionsText(concurrent))
                               .arg(session.run.ANO)
                               .arg(rounds),
                           median, floor,
                           concurrent ? QStringLiteral("≤ 1.00") : QStringLiteral("-"));
    }
    return complete ? 0 : 1;
}
