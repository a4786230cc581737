// Every budget-link kind, under each of its year rules, run as the start-up update over a
// database holding commitments built to match it and near misses that must not.
#include "pcasp/BudgetLinkConditions.h"
#include "tests/pcasp/PcaspDatabase.h"
#include "tests/pcasp/ReferenceMarking.h"

#include <QSet>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

using namespace qarvel;
using pcasp::BudgetLinkKind;

namespace {

// A row is written as "B.COLUMN=value" (the allotment, DESDIS) and "A.COLUMN=value" (the
// commitment, DESPES) tokens; case tables write "X." for the side they are put on. PROG is
// the program code: on the allotment CFPRO with its function and sub-function, on the
// commitment CFPRO_ANT.
struct Row {
    // values holds space-separated "SIDE.COLUMN=value" tokens. selected says whether the
    // commitment written for this row must be marked by the condition.
    QString values;
    bool selected;
};

// Every "X." becomes the side given. For example, on("X.PROG=12.361.0012.2001 X.TIPO_VORN=CR",
// "B") gives "B.PROG=12.361.0012.2001 B.TIPO_VORN=CR".
QString on(const char* values, const char* side) {
    return QString::fromLatin1(values).replace(QStringLiteral("X."), QLatin1String(side) + u'.');
}

// Program and source both go on the allotment side B. The commitment gets only writeRow's default
// columns, so the outcome depends on the allotment alone.
QString allotment(const char* program, const char* source) {
    return on(program, "B") + u' ' + on(source, "B");
}

// Here the allotment carries BALCO=321110000 and EXTRA=S, while the program and source go on the
// commitment side A. These are the carried-over commitment rows of a case.
QString commitment(const char* program, const char* source) {
    return QStringLiteral("B.BALCO=321110000 B.EXTRA=S ") + on(program, "A") + u' ' +
           on(source, "A");
}

// One kind under one group of years. Hits must be marked and misses must not. Each program is
// paired with the first source hit, and each source with the first program hit.
struct KindCase {
    BudgetLinkKind kind;
    std::vector<int> years;
    std::vector<const char*> programHits;   // with the first source hit
    std::vector<const char*> programMisses; // with the first source hit
    std::vector<const char*> sourceHits;    // with the first program hit
    std::vector<const char*> sourceMisses;  // with the first program hit
    bool carriedProgramTested = true;
    std::vector<const char*> carriedSourceMisses = {};

    // For example, 3 program hits, 3 program misses, 4 source hits and 3 source misses give 13
    // allotment rows. The commitment side adds 1 hit, 1 BALCO miss, 1 carried program miss when
    // tested, and the carried source misses.
    std::vector<Row> rows() const {
        std::vector<Row> list;
        const char* program = programHits.front();
        const char* source = sourceHits.front();
        for (const char* p : programHits)
            list.push_back({allotment(p, source), true});
        for (const char* p : programMisses)
            list.push_back({allotment(p, source), false});
        for (const char* s : sourceHits)
            list.push_back({allotment(program, s), true});
        for (const char* s : sourceMisses)
            list.push_back({allotment(program, s), false});

        list.push_back({commitment(program, source), true});
        list.push_back(
            {commitment(program, source).replace("B.BALCO=3211", "B.BALCO=3221"), false});
        if (carriedProgramTested)
            list.push_back({commitment(programMisses.front(), source), false});
        // With no carriedSourceMisses given, the first source miss is the one tried on the
        // commitment side.
        const std::vector<const char*> misses = carriedSourceMisses.empty()
                                                    ? std::vector<const char*>{sourceMisses.front()}
                                                    : carriedSourceMisses;
        for (const char* s : misses)
            list.push_back({commitment(program, s), false});
        return list;
    }
};

// Programs and stages.
const char* const kCreche = "X.PROG=12.365.0012.2001 X.TIPO_VORN=CR";
const char* const kCreche122 = "X.PROG=12.122.0012.2001 X.TIPO_VORN=CR";
const char* const kCreche368 = "X.PROG=12.368.0012.2001 X.TIPO_VORN=CR";
const char* const kPreSchool = "X.PROG=12.367.0012.2001 X.TIPO_VORN=PE";
const char* const kPreSchool365 = "X.PROG=12.365.0012.2001 X.TIPO_VORN=PE";
const char* const kPrimary361 = "X.PROG=12.361.0012.2001";
const char* const kPrimary366 = "X.PROG=12.366.0012.2001 X.TIPO_VORN=CR";
const char* const kPrimary368 = "X.PROG=12.368.0012.2001 X.TIPO_VORN=EF";
const char* const kPrimary122 = "X.PROG=12.122.0012.2001 X.TIPO_VORN=EF";
const char* const kCreche361 = "X.PROG=12.361.0012.2001 X.TIPO_VORN=CR";
const char* const kCrecheUntyped = "X.PROG=12.365.0012.2001";
const char* const kPreSchoolAsCreche = "X.PROG=12.367.0012.2001 X.TIPO_VORN=CR";
const char* const kPreSchool366 = "X.PROG=12.366.0012.2001 X.TIPO_VORN=PE";
const char* const kPrimaryAsCreche = "X.PROG=12.368.0012.2001 X.TIPO_VORN=CR";
const char* const kPrimary365 = "X.PROG=12.365.0012.2001 X.TIPO_VORN=EF";
const char* const kHealthProgram = "X.PROG=10.301.0010.2001";
const char* const kHealth122 = "X.PROG=10.122.0010.2001";
const char* const kAdministration = "X.PROG=04.122.0002.2001";
// An empty token string gives no columns at all, because writeRow splits with SkipEmptyParts. A
// row built with it therefore has no program or no source.
const char* const kNoProgram = "";

// These stage hit and miss lists are shared by the three groups of kinds (own, professionals,
// others). Only the source rules differ between them.
const std::vector<const char*> kCrecheHits{kCreche, kCreche122, kCreche368};
const std::vector<const char*> kCrecheMisses{kPreSchool365, kCreche361, kCrecheUntyped};
const std::vector<const char*> kPreSchoolHits{kPreSchool, kPreSchool365};
const std::vector<const char*> kPreSchoolMisses{kPreSchoolAsCreche, kPreSchool366};
const std::vector<const char*> kPrimaryHits{kPrimary361, kPrimary366, kPrimary368, kPrimary122};
// A 361 sub-function under function 10 instead of 12 must miss.
const std::vector<const char*> kPrimaryMisses{kPrimaryAsCreche, kPrimary365,
                                              "X.PROG=10.361.0010.2001"};

// Source hits and misses that apply to one group of years.
struct SourceRule {
    std::vector<int> years;
    std::vector<const char*> hits;
    std::vector<const char*> misses;
};

// Own resources (25 %).
const SourceRule kOwn[] = {
    {{2019},
     {"X.FONTE_STN=1.111.0000", "X.FONTE_STN=2.111.0000", "X.FONTE_STN=1.001.0000 X.TIPO_MSC=ED"},
     {"X.FONTE_STN=1.001.0000", "X.FONTE_STN=1.001.0000 X.TIPO_MSC=SD",
      "X.FONTE_STN=1.500.0000 X.COMPFR_STN=1001"}},
    {{2020, 2021},
     {"X.FONTE_STN=1.111.0000", "X.FONTE_STN=1.001.0000 X.TIPO_MSC=ED"},
     {"X.FONTE_STN=2.111.0000", "X.FONTE_STN=1.001.0000 X.TIPO_MSC=SD"}},
    {{2022, 2023},
     {"X.FONTE_STN=1.500.0000 X.COMPFR_STN=1001", "X.FONTE_STN=2.500.0001 X.COMPFR_STN=1001"},
     {"X.FONTE_STN=1.500.0000 X.COMPFR_STN=0", "X.FONTE_STN=1.501.0000 X.COMPFR_STN=1001",
      "X.FONTE_STN=1.111.0000"}},
};

// The fund's professionals' share.
const SourceRule kProfessionals[] = {
    {{2019, 2020},
     {"X.FONTE_STN=1.112.0000", "X.FONTE_STN=2.114.0000", "X.FONTE_STN=1.116.0060",
      "X.FONTE_STN=1.117.0060"},
     {"X.FONTE_STN=1.116.0040", "X.FONTE_STN=1.118.0000",
      "X.FONTE_STN=1.540.0000 X.COMPFR_STN=1070", "X.FONTE_STN=1.113.0000"}},
    {{2021},
     {"X.FONTE_STN=1.118.0000", "X.FONTE_STN=1.112.0000", "X.FONTE_STN=1.129.0060",
      "X.FONTE_STN=2.117.0060"},
     {"X.FONTE_STN=1.129.0040", "X.FONTE_STN=1.119.0000", "X.FONTE_STN=1.113.0000"}},
    {{2022, 2023},
     {"X.FONTE_STN=1.540.0000 X.COMPFR_STN=1070", "X.FONTE_STN=2.541.0000 X.COMPFR_STN=1070"},
     {"X.FONTE_STN=1.540.0000 X.COMPFR_STN=0", "X.FONTE_STN=1.540.0000",
      "X.FONTE_STN=1.550.0000 X.COMPFR_STN=1070", "X.FONTE_STN=1.112.0000"}},
};

// The fund's other expenses; from 2022 primary education is set apart.
const SourceRule kOthers[] = {
    {{2019, 2020},
     {"X.FONTE_STN=1.113.0000", "X.FONTE_STN=1.115.0000", "X.FONTE_STN=1.116.0040",
      "X.FONTE_STN=2.117.0040"},
     {"X.FONTE_STN=1.112.0000", "X.FONTE_STN=1.119.0000", "X.FONTE_STN=1.116.0060"}},
    {{2021},
     {"X.FONTE_STN=1.119.0000", "X.FONTE_STN=1.129.0040", "X.FONTE_STN=1.113.0000"},
     {"X.FONTE_STN=1.129.0060", "X.FONTE_STN=1.118.0000"}},
    {{2022, 2023},
     {"X.FONTE_STN=1.540.0000 X.COMPFR_STN=0", "X.FONTE_STN=1.540.0000"},
     {"X.FONTE_STN=1.540.0000 X.COMPFR_STN=1070", "X.FONTE_STN=1.540.0000 X.COMPFR_STN=5",
      "X.FONTE_STN=1.113.0000"}},
};
// For FundebOthersPrimary in 2022–2023 this rule replaces the third kOthers rule. Here
// COMPFR_STN=5 is a hit, while the general rule counts it as a miss.
const SourceRule kOthersPrimary2022{
    {2022, 2023},
    {"X.FONTE_STN=1.540.0000 X.COMPFR_STN=5", "X.FONTE_STN=1.540.0000 X.COMPFR_STN=0",
     "X.FONTE_STN=1.540.0000"},
    {"X.FONTE_STN=1.540.0000 X.COMPFR_STN=1070", "X.FONTE_STN=1.550.0000 X.COMPFR_STN=0"}};

// Builds every KindCase: the nine stage kinds, each with three year rules, then earmarked
// education, health, unearmarked resources and both amendment kinds.
std::vector<KindCase> kindCases() {
    std::vector<KindCase> cases;
    const struct {
        BudgetLinkKind kind;
        const std::vector<const char*>* hits;
        const std::vector<const char*>* misses;
    } stages[] = {
        {BudgetLinkKind::CrecheOwn, &kCrecheHits, &kCrecheMisses},
        {BudgetLinkKind::PreSchoolOwn, &kPreSchoolHits, &kPreSchoolMisses},
        {BudgetLinkKind::PrimaryOwn, &kPrimaryHits, &kPrimaryMisses},
        {BudgetLinkKind::FundebProfessionalsCreche, &kCrecheHits, &kCrecheMisses},
        {BudgetLinkKind::FundebProfessionalsPreSchool, &kPreSchoolHits, &kPreSchoolMisses},
        {BudgetLinkKind::FundebProfessionalsPrimary, &kPrimaryHits, &kPrimaryMisses},
        {BudgetLinkKind::FundebOthersCreche, &kCrecheHits, &kCrecheMisses},
        {BudgetLinkKind::FundebOthersPreSchool, &kPreSchoolHits, &kPreSchoolMisses},
        {BudgetLinkKind::FundebOthersPrimary, &kPrimaryHits, &kPrimaryMisses},
    };
    for (const auto& stage : stages) {
        const int kind = int(stage.kind);
        // The kind's integer value picks the table: 2 or less uses kOwn, up to 6 uses
        // kProfessionals, and above 6 uses kOthers.
        const SourceRule* rules = kind <= 2 ? kOwn : kind <= 6 ? kProfessionals : kOthers;
        // Each table has exactly three year rules, so every stage kind adds three cases.
        for (int r = 0; r < 3; ++r) {
            const SourceRule& rule = stage.kind == BudgetLinkKind::FundebOthersPrimary && r == 2
                                         ? kOthersPrimary2022
                                         : rules[r];
            cases.push_back(
                {stage.kind, rule.years, *stage.hits, *stage.misses, rule.hits, rule.misses});
        }
    }

    // Earmarked education: sources, and from 2020 sub-functions and stages.
    const char* const e361 = "X.PROG=12.361.0012.2001";
    const char* const e362 = "X.PROG=12.362.0012.2001";
    const char* const healthAsEducation = "X.PROG=10.301.0010.2001";
    cases.push_back({BudgetLinkKind::EducationEarmarked,
                     {2019},
                     {e361, e362},
                     {healthAsEducation},
                     {"X.FONTE_STN=1.122.0000", "X.FONTE_STN=2.190.0000", "X.FONTE_STN=1.125.0000",
                      "X.FONTE_STN=1.150.0000"},
                     {"X.FONTE_STN=1.126.0000", "X.FONTE_STN=1.111.0000",
                      "X.FONTE_STN=1.001.0000 X.TIPO_MSC=ED"}});
    cases.push_back({BudgetLinkKind::EducationEarmarked,
                     {2020},
                     {e361, e362},
                     {healthAsEducation},
                     {"X.FONTE_STN=1.130.0000", "X.FONTE_STN=1.120.0000"},
                     {"X.FONTE_STN=1.500.0000 X.COMPFR_STN=0", "X.FONTE_STN=1.001.0000"}});
    // Own sources count as earmarked in 2020 outside the basic-education sub-functions.
    cases.push_back(
        {BudgetLinkKind::EducationEarmarked,
         {2020},
         {e362, "X.PROG=12.364.0012.2001", "X.PROG=12.306.0012.2001"},
         {e361, "X.PROG=12.365.0012.2001", "X.PROG=12.122.0012.2001", "X.PROG=12.368.0012.2001"},
         {"X.FONTE_STN=1.111.0000", "X.FONTE_STN=1.001.0000 X.TIPO_MSC=ED"},
         {"X.FONTE_STN=2.111.0000", "X.FONTE_STN=1.001.0000",
          "X.FONTE_STN=1.001.0000 X.TIPO_MSC=SD"}});
    // From 2021 the program hits mix sub-functions and stages. Sub-function 122 qualifies only
    // with a stage such as EF or ES, and 365 without a stage misses.
    const std::vector<const char*> stagesFrom2021{
        "X.PROG=12.365.0012.2001 X.TIPO_VORN=CR", e362, "X.PROG=12.306.0012.2001 X.TIPO_VORN=EP",
        "X.PROG=12.122.0012.2001 X.TIPO_VORN=EF", "X.PROG=12.122.0012.2001 X.TIPO_VORN=ES"};
    const std::vector<const char*> stageMissesFrom2021{
        "X.PROG=12.365.0012.2001 X.TIPO_VORN=EM", "X.PROG=12.361.0012.2001 X.TIPO_VORN=EF",
        "X.PROG=10.365.0010.2001 X.TIPO_VORN=CR", "X.PROG=12.365.0012.2001"};
    cases.push_back({BudgetLinkKind::EducationEarmarked,
                     {2021},
                     stagesFrom2021,
                     stageMissesFrom2021,
                     {"X.FONTE_STN=1.122.0000", "X.FONTE_STN=1.190.0000", "X.FONTE_STN=1.001.0000",
                      "X.FONTE_STN=1.001.0000 X.TIPO_MSC=N"},
                     {"X.FONTE_STN=1.001.0000 X.TIPO_MSC=ED", "X.FONTE_STN=1.550.0000",
                      "X.FONTE_STN=1.111.0000"}});
    cases.push_back({BudgetLinkKind::EducationEarmarked,
                     {2022, 2023},
                     stagesFrom2021,
                     stageMissesFrom2021,
                     {"X.FONTE_STN=1.550.0000", "X.FONTE_STN=1.553.0000", "X.FONTE_STN=1.569.0000",
                      "X.FONTE_STN=2.576.0000", "X.FONTE_STN=1.599.0000",
                      "X.FONTE_STN=1.500.0000 X.COMPFR_STN=0", "X.FONTE_STN=1.500.0000"},
                     {"X.FONTE_STN=1.500.0000 X.COMPFR_STN=1001", "X.FONTE_STN=1.122.0000",
                      "X.FONTE_STN=1.577.0000", "X.FONTE_STN=1.568.0000"}});

    // Health.
    const std::vector<const char*> health{kHealthProgram, kHealth122};
    const std::vector<const char*> notHealth{"X.PROG=12.361.0012.2001", kAdministration};
    cases.push_back({BudgetLinkKind::HealthOwn,
                     {2019},
                     health,
                     notHealth,
                     {"X.FONTE_STN=1.211.0000", "X.FONTE_STN=2.211.0000",
                      "X.FONTE_STN=1.001.0000 X.TIPO_MSC=SD"},
                     {"X.FONTE_STN=1.001.0000 X.TIPO_MSC=ED", "X.FONTE_STN=1.001.0000",
                      "X.FONTE_STN=1.212.0000"}});
    cases.push_back({BudgetLinkKind::HealthOwn,
                     {2020, 2021},
                     health,
                     notHealth,
                     {"X.FONTE_STN=1.211.0000", "X.FONTE_STN=1.001.0000 X.TIPO_MSC=SD"},
                     {"X.FONTE_STN=2.211.0000", "X.FONTE_STN=2.001.0000 X.TIPO_MSC=SD"}});
    cases.push_back({BudgetLinkKind::HealthOwn,
                     {2022, 2023},
                     health,
                     notHealth,
                     {"X.FONTE_STN=1.500.0000 X.COMPFR_STN=1002"},
                     {"X.FONTE_STN=1.500.0000 X.COMPFR_STN=1001",
                      "X.FONTE_STN=2.500.0000 X.COMPFR_STN=1002", "X.FONTE_STN=1.211.0000"}});
    cases.push_back({BudgetLinkKind::HealthEarmarked,
                     {2019},
                     health,
                     notHealth,
                     {"X.FONTE_STN=1.212.0000", "X.FONTE_STN=2.215.0000", "X.FONTE_STN=1.220.0000",
                      "X.FONTE_STN=1.290.0000"},
                     {"X.FONTE_STN=1.216.0000", "X.FONTE_STN=1.211.0000", "X.FONTE_STN=1.001.0000",
                      "X.FONTE_STN=2.211.0000", "X.FONTE_STN=1.560.0000"}});
    // Source 560 counts on the allotment only.
    cases.push_back({BudgetLinkKind::HealthEarmarked,
                     {2020, 2021},
                     health,
                     notHealth,
                     {"X.FONTE_STN=1.214.0000", "X.FONTE_STN=1.001.0000",
                      "X.FONTE_STN=1.001.0000 X.TIPO_MSC=N", "X.FONTE_STN=2.211.0000",
                      "X.FONTE_STN=2.001.0000 X.TIPO_MSC=SD", "X.FONTE_STN=1.560.0000"},
                     {"X.FONTE_STN=1.001.0000 X.TIPO_MSC=SD", "X.FONTE_STN=1.211.0000",
                      "X.FONTE_STN=1.001.0000 X.TIPO_MSC=ED"},
                     true,
                     {"X.FONTE_STN=1.560.0000", "X.FONTE_STN=1.211.0000"}});
    cases.push_back({BudgetLinkKind::HealthEarmarked,
                     {2022, 2023},
                     health,
                     notHealth,
                     {"X.FONTE_STN=1.600.0000", "X.FONTE_STN=1.603.0000", "X.FONTE_STN=1.621.0000",
                      "X.FONTE_STN=1.622.0000", "X.FONTE_STN=1.631.0000", "X.FONTE_STN=1.636.0000",
                      "X.FONTE_STN=1.659.0000", "X.FONTE_STN=1.707.0000",
                      "X.FONTE_STN=1.500.0000 X.COMPFR_STN=0", "X.FONTE_STN=1.500.0000",
                      "X.FONTE_STN=2.500.0000 X.COMPFR_STN=1002"},
                     {"X.FONTE_STN=1.604.0000", "X.FONTE_STN=1.500.0000 X.COMPFR_STN=1002",
                      "X.FONTE_STN=1.500.0000 X.COMPFR_STN=1001", "X.FONTE_STN=1.214.0000",
                      "X.FONTE_STN=1.560.0000"}});

    // Unearmarked resources and amendments: any function on the allotment, none tested on
    // the carried-over commitment.
    cases.push_back({BudgetLinkKind::NotEarmarked,
                     {2019, 2021},
                     {kAdministration, kHealthProgram},
                     {kNoProgram},
                     {"X.FONTE_STN=1.001.0000", "X.FONTE_STN=1.090.0000",
                      "X.FONTE_STN=2.910.0000 X.TIPO_MSC=N"},
                     {"X.FONTE_STN=1.001.0000 X.TIPO_MSC=ED", "X.FONTE_STN=1.111.0000",
                      "X.FONTE_STN=1.500.0000 X.COMPFR_STN=0"},
                     false});
    cases.push_back(
        {BudgetLinkKind::NotEarmarked,
         {2022, 2023},
         {kAdministration, kHealthProgram},
         {kNoProgram},
         {"X.FONTE_STN=1.500.0000 X.COMPFR_STN=0", "X.FONTE_STN=1.501.0000",
          "X.FONTE_STN=1.509.0000 X.COMPFR_STN=0", "X.FONTE_STN=1.880.0000 X.COMPFR_STN=0"},
         {"X.FONTE_STN=1.500.0000 X.COMPFR_STN=1001", "X.FONTE_STN=1.540.0000 X.COMPFR_STN=0",
          "X.FONTE_STN=1.001.0000"},
         false});
    // Amendments are told apart only by COMPFR_STN: 3110 is individual and 3120 is bench. A row
    // with no COMPFR_STN at all must also miss.
    cases.push_back({BudgetLinkKind::AmendmentIndividual,
                     {2021, 2023},
                     {kAdministration, kHealthProgram},
                     {kNoProgram},
                     {"X.COMPFR_STN=3110"},
                     {"X.COMPFR_STN=3120", "X.COMPFR_STN=0", kNoProgram},
                     false});
    // The carried source miss is the first source miss, 3110, so the individual code must not
    // select bench commitments.
    cases.push_back({BudgetLinkKind::AmendmentBench,
                     {2021, 2023},
                     {kAdministration, kHealthProgram},
                     {kNoProgram},
                     {"X.COMPFR_STN=3120"},
                     {"X.COMPFR_STN=3110", kNoProgram},
                     false});
    return cases;
}

// COVID-19 money, by state: with both aliases only the commitment is tested.
struct CovidCase {
    const char* state;
    bool both;
    std::vector<std::pair<const char*, bool>> rows;
};

// These expectations rest on writeReferenceRows. For example, FONRO 77000, which carries the
// COVID19 filter, is a hit under MT, while 80000, which has no filter, misses. For RO, EVGRUPO 900
// with EVCODIGO 050 is a hit and with 001 it is not.
const CovidCase kCovidCases[] = {
    {"RO",
     true,
     {{"A.VINGRUPO=005 A.VINCODIGO=001", true},
      {"A.EVGRUPO=900 A.EVCODIGO=050", true},
      {"A.VINGRUPO=001 A.VINCODIGO=001 A.EVGRUPO=900 A.EVCODIGO=001", false},
      {"B.VINGRUPO=005 B.VINCODIGO=001 A.VINGRUPO=001 A.VINCODIGO=001", false},
      {"A.VINGRUPO=312 A.VINCODIGO=001", false},
      {"A.FONRO=72000", false}}},
    {"RO",
     false,
     {{"B.VINGRUPO=005 B.VINCODIGO=001", true},
      {"B.VINGRUPO=001 B.VINCODIGO=001 A.VINGRUPO=005 A.VINCODIGO=001", false},
      {"B.VINGRUPO=001 B.VINCODIGO=001 A.EVGRUPO=900 A.EVCODIGO=050", false}}},
    {"SP",
     true,
     {{"A.VINGRUPO=312 A.VINCODIGO=001", true},
      {"A.VINGRUPO=005 A.VINCODIGO=001", true},
      {"A.VINGRUPO=313 A.VINCODIGO=001", false},
      {"B.VINGRUPO=312 B.VINCODIGO=001", false}}},
    {"SP", false, {{"B.VINGRUPO=312 B.VINCODIGO=001", true}, {"A.VINGRUPO=312", false}}},
    {"RN",
     true,
     {{"A.FONCODIGO=919", true}, {"A.FONCODIGO=918", false}, {"B.FONCODIGO=919", false}}},
    {"MT",
     true,
     {{"A.FONRO=72000", true},
      {"A.FONRO=76000", true},
      {"B.FONRO=75000", true},
      {"A.FONRO=77000", true},
      {"A.FONRO=80000", false},
      {"A.FONRO=71000 B.FONRO=72000", false},
      {"A.VINGRUPO=005 A.VINCODIGO=001", false}}},
    {"MT", false, {{"B.FONRO=73000", true}, {"B.FONRO=80000", false}, {"A.FONRO=73000", false}}},
    {"RS",
     true,
     {{"A.FONRO=3150", true},
      {"B.FONRO=3140", true},
      {"A.FONRO=3170 B.FONRO=3140", false},
      {"A.FONRO=72000", false}}},
    {"RS", false, {{"B.FONRO=3160", true}, {"B.FONRO=72000", false}, {"A.FONRO=3150", false}}},
};

// These two columns are stored as integers, so "1070" is written as 1070. Every other column is
// written as text.
bool isIntegerColumn(const QString& column) {
    return column == QLatin1String("COMPFR_STN") || column == QLatin1String("FONRO");
}

// Writes one allotment and one commitment, both keyed `key`.
void writeRow(fixture::RowWriter& rows, int key, const QString& values) {
    // The allotment and the commitment share the key as FICHA, which is what the join in the
    // update and the scope query relies on. Each commitment is 10.00 of type "OR", dated
    // 2023-03-01.
    std::vector<fixture::RowWriter::Column> desdis{{"FICHA", fixture::integer(key)},
                                                   {"EMPRESA", fixture::integer(1)}};
    std::vector<fixture::RowWriter::Column> despes{{"PKEMP", fixture::integer(key)},
                                                   {"FICHA", fixture::integer(key)},
                                                   {"VADEM", fixture::money("10.00")},
                                                   {"DATAE", fixture::date(2023, 3, 1)},
                                                   {"TPEM", fixture::text("OR")}};
    for (const QString& token : values.split(u' ', Qt::SkipEmptyParts)) {
        // "B.FONTE_STN=1.500.0000" gives side "B.", column "FONTE_STN" and value "1.500.0000". Any
        // side other than "B." goes to DESPES.
        const QString side = token.left(2);
        const QString column = token.mid(2, token.indexOf(u'=') - 2);
        const QString value = token.mid(token.indexOf(u'=') + 1);
        auto& target = side == QLatin1String("B.") ? desdis : despes;
        // On the allotment, PROG becomes CFPRO plus FUNCAO and SUBFUNCAO: "12.365.0012.2001" gives
        // "12" and "365".
        if (column == QLatin1String("PROG") && side == QLatin1String("B.")) {
            target.push_back({"CFPRO", fixture::text(value)});
            target.push_back({"FUNCAO", fixture::text(value.left(2))});
            target.push_back({"SUBFUNCAO", fixture::text(value.mid(3, 3))});
        } else if (column == QLatin1String("PROG")) {
            // On the commitment, only the whole code is stored, as CFPRO_ANT, with no function or
            // sub-function.
            target.push_back({"CFPRO_ANT", fixture::text(value)});
        } else {
            target.push_back({column, isIntegerColumn(column) ? fixture::integer(value.toLongLong())
                                                              : fixture::text(value)});
        }
    }
    rows.insert("DESDIS", desdis);
    rows.insert("DESPES", despes);
}

void writeReferenceRows(fixture::RowWriter& rows) {
    // Only the pair 005/001 carries the COVID19 filter. The pairs 001/001, 312/001 and 313/001 get
    // a null FILTROPADRAO.
    const std::tuple<const char*, const char*, const char*> links[] = {{"005", "001", "COVID19"},
                                                                       {"001", "001", nullptr},
                                                                       {"312", "001", nullptr},
                                                                       {"313", "001", nullptr}};
    for (const auto& [group, code, filter] : links)
        rows.insert("VINCODIGO", {{"VINGRUPO", fixture::text(group)},
                                  {"VINCODIGO", fixture::text(code)},
                                  {"FILTROPADRAO", filter ? fixture::text(filter) : fb::Value()}});
    rows.insert("EVCODIGO", {{"EVGRUPO", fixture::text("900")},
                             {"EVCODIGO", fixture::text("050")},
                             {"FILTROPADRAO", fixture::text("COVID19")}});
    // The same group 900 with code 001 has no filter, which is why the RO row using it must miss.
    rows.insert("EVCODIGO",
                {{"EVGRUPO", fixture::text("900")}, {"EVCODIGO", fixture::text("001")}});
    rows.insert("FONRO",
                {{"FONRO", fixture::integer(77000)}, {"FILTROPADRAO", fixture::text("COVID19")}});
    rows.insert("FONRO", {{"FONRO", fixture::integer(80000)}});
}

// One condition over its own rows.
struct ConditionRun {
    BudgetLinkKind kind;
    QString state;
    int year;
    bool both;
    std::vector<std::pair<int, Row>> rows; // key and row
};

} // namespace

TEST(BudgetLinkSql, EveryKindAndYearSelectsItsCommitmentsInTheStartUpUpdate) {
    test::PcaspDatabase db;
    // The client is set up for 2023 in RO, while engines are made for each state and year the runs
    // need.
    db.client("2023", "RO");

    std::vector<ConditionRun> runs;
    // One counter numbers every row of every case, starting at 1, so each allotment and commitment
    // pair has its own key.
    int key = 0;
    {
        // The block keeps the attachment and the row writer to the writing phase only. Everything
        // is committed before any engine or query below runs.
        const auto attachment = db.installation().attachAccounting();
        fixture::RowWriter rows(*attachment);
        writeReferenceRows(rows);
        auto add = [&](std::vector<std::pair<int, Row>>& list, const Row& row) {
            writeRow(rows, ++key, row.values);
            list.emplace_back(key, row);
        };
        // The rows of a case are written once and shared by the runs for each of its years.
        for (const KindCase& c : kindCases()) {
            std::vector<std::pair<int, Row>> list;
            for (const Row& row : c.rows())
                add(list, row);
            for (int year : c.years)
                runs.push_back({c.kind, "RO", year, true, list});
        }
        for (const CovidCase& c : kCovidCases) {
            std::vector<std::pair<int, Row>> list;
            for (const auto& [values, selected] : c.rows)
                add(list, {QString::fromLatin1(values), selected});
            // Each COVID-19 case is run for both 2020 and 2023 against the same rows.
            for (int year : {2020, 2023})
                runs.push_back({BudgetLinkKind::Covid19, c.state, year, c.both, list});
        }
        rows.commit();
    }

    std::set<int> kindsRun;
    // Engines are cached by state and year, so each pair is built only once however many runs
    // share it.
    std::map<std::pair<QString, int>, std::shared_ptr<pcasp::TPCASP>> engines;
    for (const ConditionRun& run : runs) {
        auto& engine = engines[{run.state, run.year}];
        if (!engine)
            engine = db.engine(run.state, QString::number(run.year));
    }
    // One transaction for every run: the statements are the same, without a commit each.
    db.dm().Conexao.inTransaction([&](fb::Transaction& transaction) {
        for (const ConditionRun& run : runs) {
            const QString condition = engines[{run.state, run.year}]->budgetLinkCondition(
                "B", run.both ? "A" : "", nullptr, run.kind);
            // Marks are cleared before every run. All cases' rows sit in the same table, so a mark
            // left by the previous run would otherwise show up as a false hit.
            data::executeIn(transaction, "UPDATE DESPES SET TIPO = NULL");
            data::executeIn(transaction, test::referenceUpdate(true, condition));
            QSet<int> marked;
            const fb::ResultSet rows =
                data::selectIn(transaction, "SELECT PKEMP FROM DESPES WHERE TIPO = 'FM'");
            for (std::size_t i = 0; i < rows.rows.size(); ++i)
                marked.insert(int(rows.value(i, "PKEMP").toInteger().value_or(0)));
            // Only this run's rows are checked. Rows from other cases are in the table as well,
            // but their marks are not checked here.
            for (const auto& [pkemp, row] : run.rows)
                EXPECT_EQ(marked.contains(pkemp), row.selected)
                    << "kind " << int(run.kind) << ' ' << run.state << ' ' << run.year
                    << (run.both ? " B/A: " : " B: ") << row.values << "\n"
                    << condition;
            kindsRun.insert(int(run.kind));

            // The fund's kinds select nothing outside the allotments the marking reads.
            if (int(run.kind) >= 4 && int(run.kind) <= 9) {
                // "IS NOT TRUE" counts an allotment whose scope is false or NULL as outside. So
                // any commitment the condition selects beyond the scope makes the query non-empty.
                const fb::ResultSet outside = data::selectIn(
                    transaction, "SELECT A.PKEMP FROM DESPES A INNER JOIN DESDIS B ON "
                                 "A.FICHA=B.FICHA WHERE " +
                                     condition + " AND (" +
                                     pcasp::BudgetLinkConditions::fundAllotmentScope("B") +
                                     ") IS NOT TRUE");
                EXPECT_TRUE(outside.isEmpty()) << "kind " << int(run.kind) << ' ' << run.year;
            }
        }
    });
    // Sixteen kinds must have run: the nine stage kinds, earmarked education, health own and
    // earmarked, not earmarked, the two amendment kinds and Covid19.
    EXPECT_EQ(kindsRun.size(), 16u);
}
