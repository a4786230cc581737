/*
 * Checks one fuzz input. It reads the bytes as a data packet, reads every value and sets an index
 * on the rows, writes them out and reads the result into a second dataset. It then compares the
 * field definitions and the stored cells. A data::AppError on the first read means the input was
 * refused and is not a failure. An error at any later step, or any difference, comes back as a
 * message.
 */
#include "tests/dataset/fuzz/PacketRoundTrip.h"

#include "data/error/Errors.h"
#include "dataset/DataPacket.h"
#include "dataset/Dataset.h"

#include <exception>

namespace qarvel::dataset::fuzz {

namespace {

// Reports the first difference found: field definitions first, then row count, then each cell,
// with a 1-based row number; returns an empty string when the two match.
QString describeDifference(const Dataset& first, const Dataset& second) {
    if (first.dataFieldDefs() != second.dataFieldDefs())
        return QStringLiteral("os campos mudaram");
    if (first.storedRowCount() != second.storedRowCount())
        return QStringLiteral("o número de linhas mudou");
    for (std::size_t r = 0; r < first.storedRowCount(); ++r) {
        const std::vector<Cell>& a = first.storedRow(r);
        const std::vector<Cell>& b = second.storedRow(r);
        // Equal field definitions were checked above, so both rows are walked with the first row's
        // length.
        for (std::size_t f = 0; f < a.size(); ++f) {
            if (!(a[f] == b[f]))
                return QStringLiteral("linha %1, campo %2: \"%3\" virou \"%4\"")
                    .arg(r + 1)
                    .arg(first.field(int(f)).name(), cellToString(a[f]), cellToString(b[f]));
        }
    }
    return QString();
}

// Reads each field's value on every record, so any error raised on access shows up here and not
// only on write.
void useEveryValue(Dataset& dataset) {
    for (dataset.first(); !dataset.eof(); dataset.next()) {
        for (const QString& name : dataset.fieldNames())
            dataset.value(name);
    }
    // ';' separates the names of an index, so a name holding one cannot take part.
    QStringList names = dataset.fieldNames();
    names.removeIf([](const QString& name) { return name.contains(u';'); });
    dataset.setIndexFieldNames(names.join(u';'));
}

} // namespace

// The inner try blocks tell a refused input (empty result) apart from a failed re-read. The outer
// one catches errors raised while using or writing what was read.
QString packetRoundTripFailure(const QByteArray& bytes) {
    try {
        Dataset first;
        try {
            readPacket(first, bytes);
        } catch (const data::AppError&) {
            return QString();
        }
        useEveryValue(first);
        const QByteArray written = writePacket(first);
        Dataset second;
        try {
            readPacket(second, written);
        } catch (const data::AppError& error) {
            return QStringLiteral("erro ao reler o que foi gravado: ") + error.text();
        }
        return describeDifference(first, second);
    } catch (const data::AppError& error) {
        return QStringLiteral("erro ao usar o que foi lido: ") + error.text();
    } catch (const std::exception& error) {
        return QStringLiteral("exceção inesperada: ") + QString::fromUtf8(error.what());
    }
}

} // namespace qarvel::dataset::fuzz
