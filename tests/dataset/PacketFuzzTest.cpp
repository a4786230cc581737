/*
 * Runs a mutation fuzz over the packet reader, bounded by time and by run count. seeds() loads
 * every file in the test-data directory, and mutate() applies one to four random byte-level edits.
 * Each result goes to packetRoundTripFailure, and the test stops at the first failure, printing
 * the input in base64. Inputs that readPacket accepts join the corpus, up to 64, so later
 * mutations start from them too.
 */
#include "tests/dataset/DatasetTestSupport.h"

#include "dataset/DataPacket.h"
#include "tests/dataset/fuzz/PacketRoundTrip.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <random>

namespace qarvel::dataset {
namespace {

// Valid packets to start from: every field type, a change log, the product's own form.
std::vector<QByteArray> seeds() {
    std::vector<QByteArray> result;
    const QDir corpus(QStringLiteral(QARVEL_DATASET_TEST_DATA));
    // Files that cannot be opened are skipped; the seed-count ASSERT in the test catches a
    // directory that yields too few.
    for (const QString& name : corpus.entryList(QDir::Files)) {
        QFile file(corpus.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            result.push_back(file.readAll());
    }
    return result;
}

// Fragments inserted whole: quoting and entity syntax, numeric character references, row-state and
// field-type attributes, width and decimals values, a change log, an oversized number, single raw
// bytes, and a DTD that declares an entity used by "&a;".
const std::vector<QByteArray> kTokens{"<ROW ",
                                      "/>",
                                      "\"",
                                      "'",
                                      "<",
                                      ">",
                                      "&",
                                      "&#128;",
                                      "&#xD800;",
                                      "&amp;",
                                      "RowState=\"8\" ",
                                      "RowState=\"2\" ",
                                      "fieldtype=\"",
                                      "bin.hex",
                                      "fixed",
                                      "r8",
                                      "SUBTYPE=\"Money\"",
                                      "WIDTH=\"-1\"",
                                      "DECIMALS=\"9\"",
                                      "CHANGE_LOG=\"1 1 8\"",
                                      "9999999999999999999",
                                      "-",
                                      ".",
                                      "T",
                                      "0",
                                      "\xc3\xa1",
                                      "\xe1",
                                      "\x80",
                                      "\0",
                                      "<!DOCTYPE x [<!ENTITY a \"aaaaaaaaaa\">]>",
                                      "&a;"};

QByteArray mutate(QByteArray input, std::mt19937& random) {
    // pick(n) returns 0..n-1. A bound of 0 or less is raised to 1, so on an empty input it returns
    // 0.
    const auto pick = [&](int bound) {
        return int(random() % unsigned(std::max(bound, 1)));
    };
    const int steps = 1 + pick(4);
    for (int step = 0; step < steps; ++step) {
        const int size = int(input.size());
        // at can equal size, one past the last byte, where insert and truncate still work; the
        // single-byte edits clamp it to the last byte.
        const int at = pick(size + 1);
        switch (pick(6)) {
        case 0:
            if (size > 0)
                input[std::min(at, size - 1)] ^= char(1 << pick(8));
            break;
        case 1:
            input.insert(at, kTokens[std::size_t(pick(int(kTokens.size())))]);
            break;
        case 2:
            input.remove(at, 1 + pick(16));
            break;
        case 3:
            // Copies a slice of up to 64 bytes from the input itself to at, repeating existing
            // structure such as whole tags or attributes.
            input.insert(at, input.mid(pick(size), 1 + pick(64)));
            break;
        case 4:
            input.truncate(at);
            break;
        default:
            if (size > 0)
                input[std::min(at, size - 1)] = "0123456789<>\"=/ \x80\xff"[pick(18)];
            break;
        }
    }
    return input;
}

// A bounded, repeatable mutation run over the packet reader: random edits of valid packets,
// keeping the accepted ones as new starting points. Any input that crashes, throws something
// other than the reader's error, or does not read back identical fails the test.
TEST(PacketFuzz, ReaderSurvivesMutatedPacketsAndRoundTripsWhatItAccepts) {
    std::vector<QByteArray> corpus = seeds();
    ASSERT_GE(corpus.size(), 3u);
    for (const QByteArray& seed : corpus)
        ASSERT_EQ(fuzz::packetRoundTripFailure(seed), QString());
    // A fixed seed repeats the same sequence of edits every run, though the time bound may end
    // runs at different points.
    std::mt19937 random(20240601);
    QElapsedTimer timer;
    timer.start();
    int runs = 0;
    while (timer.elapsed() < 2000 && runs < 200000) {
        const QByteArray& base = corpus[random() % corpus.size()];
        const QByteArray input = mutate(base, random);
        ++runs;
        const QString failure = fuzz::packetRoundTripFailure(input);
        if (!failure.isEmpty()) {
            ADD_FAILURE() << failure.toStdString()
                          << "\nentrada (base64): " << input.toBase64().toStdString();
            return;
        }
        // Only inputs the reader accepts are kept. A data::AppError is the reader refusing the
        // input, which the round-trip check above already let pass.
        if (corpus.size() < 64) {
            Dataset probe;
            try {
                readPacket(probe, input);
                corpus.push_back(input);
            } catch (const data::AppError&) {
            }
        }
    }
    // More than 100 runs within the time bound shows the loop really exercised the reader.
    EXPECT_GT(runs, 100);
}

} // namespace
} // namespace qarvel::dataset
