/*
 * Checks how expense category codes (TCatec) and revenue codes (TCodre) are split and rewritten as
 * digit strings that depend on the state, and for TCodre on the year too. It also checks two state
 * helpers: the default sub-element width per state and lookup of a state from its two-letter code.
 */
#include "pcasp/TCatec.h"
#include "pcasp/TCodre.h"
#include "pcasp/TPCASPUF.h"

#include <gtest/gtest.h>

using namespace qarvel;

// ToString with a state drops the dots and pads the detail with zeros to the state's default
// sub-element width. The code's 8 digits get 6 zeros for RO, 2 for SP, 8 for AL and 4 for MT, and
// an unknown state gets 2, as defaultSubElementDigits below shows. In the last case the detail
// 0203 stands as is, giving 12 digits for RO rather than 8 plus 6.
TEST(TCatec, DottedAndStateForms) {
    const struct {
        const char* code;
        const char* dotted;
        const char* state;
        const char* stateForm;
    } cases[] = {
        {"3.1.90.11.01", "3.1.90.11.01", "RO", "31901101000000"},
        {"3.1.90.11.01", "3.1.90.11.01", "SP", "3190110100"},
        {"3.1.90.11.01", "3.1.90.11.01", "AL", "3190110100000000"},
        {"3.1.90.11.01", "3.1.90.11.01", "MT", "319011010000"},
        {"3.1.90.11.01", "3.1.90.11.01", "??", "3190110100"},
        // No sub-element: neither dot nor digits for it, the default detail all the same.
        {"3.1.90.11", "3.1.90.11", "SP", "31901100"},
        // Parts beyond the sub-element run together into the detail, which replaces the zeros.
        {"3.1.90.11.01.02.03", "3.1.90.11.01.0203", "RO", "319011010203"},
    };
    for (const auto& c : cases) {
        const pcasp::TCatec catec(QString::fromLatin1(c.code));
        EXPECT_EQ(catec.ToString(), c.dotted) << c.code;
        EXPECT_EQ(catec.ToString(QString::fromLatin1(c.state)), c.stateForm)
            << c.code << ' ' << c.state;
    }
    // A five-part code fills the five named parts in order and leaves Subdesdobro empty.
    const pcasp::TCatec parts(QStringLiteral("4.4.90.51.02"));
    EXPECT_EQ(parts.Categoria, "4");
    EXPECT_EQ(parts.Grupo, "4");
    EXPECT_EQ(parts.Modalidade, "90");
    EXPECT_EQ(parts.Elemento, "51");
    EXPECT_EQ(parts.Desdobro, "02");
    EXPECT_TRUE(parts.Subdesdobro.isEmpty());
}

// ToString(state, year) drops the dots and keeps only the leading digits the state uses in that
// year. It cuts but never pads, so the 12-digit code stays 12 long for TO in 2023.
TEST(TCodre, KeepsTheDigitsOfTheStateAndPeriod) {
    const pcasp::TCodre twelve(QStringLiteral("1.7.1.8.01.1.1.01.00"));
    EXPECT_EQ(twelve.ToString("SP", 2018), "17180111");
    EXPECT_EQ(twelve.ToString("SP", 2019), "1718011101");
    EXPECT_EQ(twelve.ToString("TO", 2023), "171801110100"); // shorter than the state's 16

    const struct {
        const char* state;
        int year;
        int digits;
    } cases[] = {
        {"AL", 2017, 16}, {"TO", 2017, 16}, {"RO", 2017, 14}, {"PR", 2017, 12}, {"MT", 2017, 10},
        {"BA", 2017, 8},  {"AC", 2017, 8},  {"AL", 2018, 14}, {"TO", 2018, 16}, {"PR", 2018, 14},
        {"BA", 2018, 12}, {"AC", 2018, 10}, {"SP", 2018, 8},  {"SP", 2019, 10}, {"SP", 2020, 10},
        {"MS", 2020, 8},  {"MS", 2021, 12}, {"RN", 2023, 10}, {"GO", 2023, 8},
    };
    // An 18-digit code makes every kept width visible. AL keeps 16 in 2017 and 14 in 2018, and SP
    // keeps 8 in 2018 and 10 from 2019.
    const pcasp::TCodre eighteen(QStringLiteral("1.2.3.4.5.6.7.8.9.0.1.2.3.4.5.6.7.8"));
    for (const auto& c : cases)
        EXPECT_EQ(eighteen.ToString(QString::fromLatin1(c.state), c.year),
                  QStringLiteral("123456789012345678").left(c.digits))
            << c.state << ' ' << c.year;
}

// Lookup ignores case, as ro and to show, and an unknown or empty state gets 2 digits. T0 has a
// zero where a letter belongs, so no state is found.
TEST(TPCASPUF, DefaultSubElementDigitsByState) {
    const std::pair<const char*, int> cases[] = {{"AL", 8}, {"TO", 8}, {"RO", 6}, {"RS", 6},
                                                 {"MT", 4}, {"PA", 4}, {"PR", 4}, {"SP", 2},
                                                 {"AC", 2}, {"", 2},   {"ro", 6}, {"XX", 2}};
    for (const auto& [state, digits] : cases)
        EXPECT_EQ(pcasp::defaultSubElementDigits(QString::fromLatin1(state)), digits) << state;
    EXPECT_EQ(pcasp::ufFromCode("AC"), pcasp::TPCASPUF::UfAC);
    EXPECT_EQ(pcasp::ufFromCode("to"), pcasp::TPCASPUF::UfTO);
    EXPECT_FALSE(pcasp::ufFromCode("T0"));
}
