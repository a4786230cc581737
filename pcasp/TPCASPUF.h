#pragma once

#include <QString>

#include <optional>

namespace qarvel::pcasp {

// The 27 federative units, in alphabetical order of their codes.
enum class TPCASPUF {
    UfAC,
    UfAL,
    UfAM,
    UfAP,
    UfBA,
    UfCE,
    UfDF,
    UfES,
    UfGO,
    UfMA,
    UfMG,
    UfMS,
    UfMT,
    UfPA,
    UfPB,
    UfPE,
    UfPI,
    UfPR,
    UfRJ,
    UfRN,
    UfRO,
    UfRR,
    UfRS,
    UfSC,
    UfSE,
    UfSP,
    UfTO
};

// The unit of a two-letter code ("RO", in any case); none for anything else.
std::optional<TPCASPUF> ufFromCode(const QString& code);

// Digits of a state's default expense sub-element: 8 for AL and TO, 6 for RO and RS, 4 for
// MT, PA and PR, 2 for every other state.
int defaultSubElementDigits(TPCASPUF uf);
// The same for a code given as text; an unknown code counts as "every other state".
int defaultSubElementDigits(const QString& code);

} // namespace qarvel::pcasp
