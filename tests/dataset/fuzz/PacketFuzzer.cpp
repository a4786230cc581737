// libFuzzer entry: every input goes through the packet reader and, when it reads, through a
// write and a second read that must give the same rows.
#include "tests/dataset/fuzz/PacketRoundTrip.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString failure = qarvel::dataset::fuzz::packetRoundTripFailure(
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "%s\n", failure.toUtf8().constData());
        std::abort();
    }
    return 0;
}
