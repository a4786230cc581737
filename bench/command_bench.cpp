// Times two whole commands, start-up included, as the user waits for them: one warm-up run of
// each, then the two in turn, run by run, so that a drift of the machine's speed touches both.
// Prints the median wall time of each and the median of the run-by-run ratios.
//
//   command_bench <measure> <goal> <runs> '<command>' '<floor command>'
//
// A command is split into words as a shell would split it (quotes group words); its output is
// kept only to be shown when it fails.
#include "bench/BenchTable.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

using namespace qarvel;

namespace {

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The wall time of one run in seconds; nothing, after a message, when the command failed.
std::optional<double> timeRun(const QStringList& words) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(words.front(), words.mid(1));
    const bool finished = process.waitForFinished(-1);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "O comando falhou (código %d): %s\n%s\n", process.exitCode(),
                     words.join(u' ').toUtf8().constData(), process.readAll().constData());
        return std::nullopt;
    }
    return seconds;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    bool runsOk = false;
    const int runs = arguments.size() == 6 ? arguments[3].toInt(&runsOk) : 0;
    const QStringList command = runsOk ? QProcess::splitCommand(arguments[4]) : QStringList();
    const QStringList floor = runsOk ? QProcess::splitCommand(arguments[5]) : QStringList();
    if (!runsOk || runs < 1 || command.isEmpty() || floor.isEmpty()) {
        std::fprintf(stderr, "uso: command_bench <medida> <meta> <rodadas> '<comando>' "
                             "'<comando de referência>'\n");
        return 2;
    }

    if (!timeRun(command) || !timeRun(floor))
        return 1;
    std::vector<double> ours;
    std::vector<double> floors;
    std::vector<double> ratios;
    for (int run = 0; run < runs; ++run) {
        const std::optional<double> a = timeRun(command);
        const std::optional<double> b = a ? timeRun(floor) : std::nullopt;
        if (!b)
            return 1;
        ours.push_back(*a);
        floors.push_back(*b);
        ratios.push_back(*a / *b);
    }
    bench::printResult(arguments[1], median(ours), median(floors), median(ratios), arguments[2]);
    return 0;
}
