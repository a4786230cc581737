#pragma once

#include <QByteArray>
#include <QString>

namespace qarvel::dataset::fuzz {

// Reads `bytes` as a data packet and, when they read, uses the rows (every value, an index on
// every field) and checks that writing them and reading the result gives the same fields and
// values. Returns what went wrong; empty when the packet was refused with a data::AppError or
// read back identical.
QString packetRoundTripFailure(const QByteArray& bytes);

} // namespace qarvel::dataset::fuzz
