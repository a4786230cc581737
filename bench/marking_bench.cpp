// The start-up marking of the basic-education fund's commitments (the entity's engine and the
// marking statements) on a demo installation, against one SELECT COUNT(*) over the same join
// with the six kinds' conditions joined by OR. Twice: marking every commitment (the marks
// cleared first) and marking again when no mark changes, as at every later start. Each time is
// the best of three.
//
//   marking_bench <demo folder>
#include "bench/BenchTable.h"
#include "bench/DemoFolder.h"
#include "data/ScriptedInteraction.h"
#include "data/ServiceAccount.h"
#include "data/Tdm.h"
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
        best = std::min(best, double(timer.nsecsElapsed()) / 1e9);
    }
    return best;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "uso: marking_bench <pasta de demonstração>\n");
        return 2;
    }
    const std::optional<fixture::Installation> installation = bench::demoInstallation(arguments[1]);
    if (!installation)
        return 2;
    if (installation->year() <= 2020) {
        std::fprintf(stderr,
                     "A marcação só roda em exercícios depois de 2020; esta pasta é de %d.\n",
                     installation->year());
        return 2;
    }
    const data::Configuration configuration = installation->configuration();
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
        // The demo's commitments carry no fund mark of their own: clearing the marks gives
        // back the state before any start.
        const QString reset = "UPDATE DESPES SET TIPO = NULL WHERE TIPO IN ('FM', 'FO')";

        dm.Conexao.select(count); // warm the cache
        long long matching = 0;
        const double countSeconds = bestOfThree(
            [] {}, [&] { matching = dm.Conexao.select(count).rows[0][0].toInteger().value_or(0); });
        int firstChanged = 0;
        const double first = bestOfThree([&] { dm.Conexao.execute(reset); },
                                         [&] { firstChanged = pcasp::FundebMarking::mark(dm); });
        int againChanged = 0;
        const double again =
            bestOfThree([] {}, [&] { againChanged = pcasp::FundebMarking::mark(dm); });
        const long long commitments =
            dm.Conexao.select("SELECT COUNT(*) FROM DESPES").rows[0][0].toInteger().value_or(0);

        std::printf("exercício %d: %lld empenhos, %lld nas condições do FUNDEB\n",
                    installation->year(), commitments, matching);
        std::printf("SELECT COUNT(*) com as condições: %.3f s\n", countSeconds);
        std::printf("marcação de todos:      %.3f s, %d linhas gravadas, razão %.2f\n", first,
                    firstChanged, first / countSeconds);
        std::printf("marcação sem mudanças:  %.3f s, %d linhas gravadas, razão %.2f\n", again,
                    againChanged, again / countSeconds);
        const QString year = QString::number(installation->year());
        bench::printResult("marcação FM/FO, todas as marcas (" + year + ")", first, countSeconds,
                           QStringLiteral("≤ 1.20"));
        bench::printResult("marcação FM/FO, nada muda (" + year + ")", again, countSeconds,
                           QStringLiteral("≤ 1.20"));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        for (const QString& line : ui.transcript())
            std::fprintf(stderr, "%s\n", qPrintable(line));
    }
    return 1;
}
