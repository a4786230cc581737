#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>

namespace qarvel::bench {

// One row of the table that scripts/bench prints: the measure, our time, the floor it is held
// against, their ratio and the goal ("-" when the measure has none). Tab-separated after a
// fixed word, so the script can pick the rows out of everything else a benchmark prints.
inline void printResult(const QString& measure, double oursSeconds, double floorSeconds,
                        double ratio, const QString& goal) {
    std::printf("RESULTADO\t%s\t%.3f s\t%.3f s\t%.2f\t%s\n", measure.toUtf8().constData(),
                oursSeconds, floorSeconds, ratio, goal.toUtf8().constData());
    std::fflush(stdout);
}

inline void printResult(const QString& measure, double oursSeconds, double floorSeconds,
                        const QString& goal) {
    printResult(measure, oursSeconds, floorSeconds, oursSeconds / floorSeconds, goal);
}

} // namespace qarvel::bench
