// The start-up marking of the basic-education fund's commitments (engine creation and the six
// updates) on a demo installation, against one SELECT COUNT(*) over the same join with the six
// conditions joined by OR. Prints both times (best of three) and their ratio.
//
//   qarvel-fixture --dir <folder> --scale large --year 2023
//   marking_bench <folder> 2023
#include "data/ScriptedInteraction.h"
#include "data/ServiceAccount.h"
#include "data/Tdm.h"
#include "fixture/Installation.h"
#include "pcasp/EntityEngine.h"
#include "pcasp/FundebMarking.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace qarvel;

namespace {

double bestOfThree(const std::function<void()>& prepare, const std::function<void()>& work) {
    double best = 1e300;
    for (int run = 0; run < 3; ++run) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    bool yearOk = false;
    const int year = arguments.size() == 3 ? arguments[2].toInt(&yearOk) : 0;
    if (!yearOk) {
        std::fprintf(stderr, "uso: marking_bench <pasta da instalação> <ano>\n");
        return 2;
    }
    const fixture::Installation installation = fixture::Installation::at(arguments[1], year);
    const data::Configuration configuration = installation.configuration();
    data::ScriptedInteraction ui;
    data::Tdm dm(configuration, data::ServiceAccount::fromEnvironment(), ui, [] { return true; });

    try {
        const std::shared_ptr<pcasp::IPCASP> engine = pcasp::entityEngine(dm);
        QStringList conditions;
        for (int kind = 4; kind <= 9; ++kind)
            conditions << engine->budgetLinkCondition("B", "A", nullptr,
                                                      pcasp::BudgetLinkKind(kind));
        const QString count = "SELECT COUNT(*) FROM DESPES A INNER JOIN DESDIS B ON "
                              "A.FICHA=B.FICHA WHERE " +
                              conditions.join(" OR ");
        const QString reset = "UPDATE DESPES SET TIPO = NULL WHERE TIPO IN ('FM', 'FO')";

        dm.Conexao.select(count); // warm the cache
        long long matching = 0;
        const double countMs = bestOfThree(
            [] {}, [&] { matching = dm.Conexao.select(count).rows[0][0].toInteger().value_or(0); });
        int changed = 0;
        const double markingMs = bestOfThree([&] { dm.Conexao.execute(reset); },
                                             [&] { changed = pcasp::FundebMarking::mark(dm); });
        const long long commitments =
            dm.Conexao.select("SELECT COUNT(*) FROM DESPES").rows[0][0].toInteger().value_or(0);

        std::printf("commitments: %lld, matching the fund's conditions: %lld, rows updated: %d\n",
                    commitments, matching, changed);
        std::printf("SELECT COUNT(*) with the conditions: %.1f ms\n", countMs);
        std::printf("marking (engine and six updates):   %.1f ms\n", markingMs);
        std::printf("ratio marking / count: %.2f\n", markingMs / countMs);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        for (const QString& line : ui.transcript())
            std::fprintf(stderr, "%s\n", qPrintable(line));
    }
    return 1;
}
