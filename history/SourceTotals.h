#pragma once

#include "data/Connection.h"
#include "data/format/Money.h"

#include <QString>

#include <vector>

namespace qarvel::history {

// A sum of the month's accounting data, recorded at publication to tell later whether the data
// behind a published month changed.
struct SourceTotal {
    QString name;
    format::Money value;
};

// The month's postings (debits and credits), commitments, liquidations, payments, revenue and
// bank movements, of one entity or (empty) of all.
std::vector<SourceTotal> readSourceTotals(data::Connection& connection, int month,
                                          const QString& entity);

// One line per total that differs ("Pagamentos do mês: publicado 1.000,00; agora 1.200,00"),
// money in the Brazilian form; empty when none differs. A total missing on one side counts 0.
QStringList totalDifferences(const std::vector<SourceTotal>& published,
                             const std::vector<SourceTotal>& now);

} // namespace qarvel::history
