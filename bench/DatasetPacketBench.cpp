// Loading and sorting a 200 000-row data packet, against a bare XML stream read of the same
// file. Prints the times and their ratio.
#include "bench/BenchTable.h"
#include "dataset/DataPacket.h"
#include "dataset/Dataset.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>

using namespace qarvel;

namespace {

// With eight fields per row this gives 1 600 000 cells.
constexpr int kRows = 200000;
// Each measure keeps the fastest of three runs, so one slow run does not weigh on the ratio.
constexpr int kRounds = 3;

// Rows shaped like the annexes' lists: link group and code, allotment, names with accents,
// dates, money and a float.
void buildPacket(const QString& path) {
    const QStringList names{QStringLiteral("João da Conceição"), QStringLiteral("Márcia Gonçalves"),
                            QStringLiteral("Antônio Araújo"),    QStringLiteral("Zélia Côrtes"),
                            QStringLiteral("Ênio Müller"),       QStringLiteral("ana maria"),
                            QStringLiteral("Bruno Ávila")};
    dataset::Dataset rows;
    rows.createDataSet({{QStringLiteral("VINGRUPO"), dataset::FieldType::String, 3},
                        {QStringLiteral("VINCODIGO"), dataset::FieldType::String, 3},
                        {QStringLiteral("FICHA"), dataset::FieldType::Integer},
                        {QStringLiteral("NOME"), dataset::FieldType::String, 60},
                        {QStringLiteral("DTPAG"), dataset::FieldType::Date},
                        {QStringLiteral("VALOR"), dataset::FieldType::Currency, 2, 15},
                        {QStringLiteral("DOTAC"), dataset::FieldType::Float},
                        {QStringLiteral("PAGO"), dataset::FieldType::Boolean}});
    // The fixed seed makes every run build the same packet, so times from different runs measure
    // the same data.
    std::mt19937 random(7);
    std::vector<std::vector<dataset::Cell>> cells;
    cells.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        // Traced per row: a group of 00–39, zero-padded ("5" becomes "05"); a code of 0–299; FICHA
        // 0–4999; a name plus a number; a day in 2023 (offsets 0–364); cents from −2 000 000 to 7
        // 999 999, that is −20 000.00 to 79 999.99; a float n/7; and a coin flip.
        cells.push_back(
            {QStringLiteral("%1").arg(random() % 40, 2, 10, QLatin1Char('0')),
             QString::number(random() % 300), qint64(random() % 5000),
             names[int(random() % names.size())] + u' ' + QString::number(random() % 1000),
             QDate(2023, 1, 1).addDays(qint64(random() % 365)),
             format::Money::fromCents(qint64(random() % 10000000) - 2000000),
             double(random() % 1000000) / 7.0, bool(random() % 2)});
    }
    // The cells are moved in under the dataset's own field definitions, then written out as the
    // packet file that both measures read.
    rows.loadRows(rows.dataFieldDefs(), std::move(cells));
    dataset::writePacketFile(rows, path);
}

// Returns milliseconds (nanoseconds / 1e6). Because best starts at 1e300, the first round always
// replaces it.
double bestOf(const std::function<void()>& run) {
    double best = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PACOTE.XML"));
    buildPacket(path);
    const qint64 bytes = QFile(path).size();

    // Both measures add to the checksum and it is printed, so the results of both are used.
    qint64 checksum = 0;
    // The floor only walks the elements and sums the lengths of their attribute values. It does no
    // typing, storing or sorting.
    const double bare = bestOf([&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QXmlStreamReader xml(&file);
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement) {
                for (const QXmlStreamAttribute& attribute : xml.attributes())
                    checksum += attribute.value().size();
            }
        }
    });

    dataset::PacketLimits limits;
    // The limits leave room for 1 GiB and 10 values per row (2 000 000 in all), above the packet's
    // 200 000 × 8.
    limits.maxBytes = 1024 * 1024 * 1024;
    limits.maxValues = qint64(kRows) * 10;
    const double loadAndSort = bestOf([&] {
        dataset::Dataset rows;
        dataset::readPacketFile(rows, path, limits);
        // The rows are sorted by the three fields in the order given, separated by semicolons:
        // group first, then name, then date.
        rows.setIndexFieldNames(QStringLiteral("VINGRUPO;NOME;DTPAG"));
        checksum += rows.recordCount();
    });

    std::printf("Pacote de %d linhas, %.1f MB (soma de controle %lld)\n", kRows,
                double(bytes) / (1024 * 1024), static_cast<long long>(checksum));
    std::printf("leitura XML pura (QXmlStreamReader): %8.1f ms\n", bare);
    std::printf("carregar e ordenar o conjunto:       %8.1f ms\n", loadAndSort);
    std::printf("razão carregar e ordenar / leitura pura: %.2f\n", loadAndSort / bare);
    // Times go from milliseconds to seconds for the table. The ratio there is loadAndSort / bare,
    // and "-" marks that this measure has no goal.
    bench::printResult(QStringLiteral("pacote de 200 000 linhas, carregar e ordenar"),
                       loadAndSort / 1000, bare / 1000, QStringLiteral("-"));
    return 0;
}
