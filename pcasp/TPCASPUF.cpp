/*
 * Converts two-letter state codes to TPCASPUF and gives each state's default digit count for
 * expense sub-elements, with 2 as the fallback.
 */
#include "pcasp/TPCASPUF.h"

#include <array>

namespace qarvel::pcasp {

namespace {

// The order must match the TPCASPUF enumerators, because ufFromCode turns an array index straight
// into the enum value; for example, index 1, "AL", becomes UfAL.
constexpr std::array<const char*, 27> kCodes{"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                                             "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                                             "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

} // namespace

std::optional<TPCASPUF> ufFromCode(const QString& code) {
    for (std::size_t i = 0; i < kCodes.size(); ++i) {
        // Case-insensitive linear search: "rs" finds index 22, UfRS. Empty text or three letters
        // match nothing.
        if (code.compare(QLatin1String(kCodes[i]), Qt::CaseInsensitive) == 0)
            return TPCASPUF(i);
    }
    return std::nullopt;
}

int defaultSubElementDigits(TPCASPUF uf) {
    switch (uf) {
    case TPCASPUF::UfAL:
    case TPCASPUF::UfTO:
        return 8;
    case TPCASPUF::UfRO:
    case TPCASPUF::UfRS:
        return 6;
    case TPCASPUF::UfMT:
    case TPCASPUF::UfPA:
    case TPCASPUF::UfPR:
        return 4;
    default:
        return 2;
    }
}

int defaultSubElementDigits(const QString& code) {
    const std::optional<TPCASPUF> uf = ufFromCode(code);
    return uf ? defaultSubElementDigits(*uf) : 2;
}

} // namespace qarvel::pcasp
