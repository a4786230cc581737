/*
 * Checks the SQL text BudgetLinkConditions builds for each budget-link kind, year and state, with
 * B as the allotment alias and A as the second alias. filter wraps the conditions of one or more
 * kinds in a single pair of parentheses, joined by OR. condition gives one kind's text bare, so
 * several tests build their expected filters from condition results. The Ticked and FillList kinds
 * read or rewrite a BudgetLinkList in one of three shapes. A bad alias makes filter throw
 * AppError.
 */
#include "data/error/Errors.h"
#include "pcasp/BudgetLinkConditions.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace qarvel;
using pcasp::BudgetLinkConditions;
using pcasp::BudgetLinkKind;
using pcasp::BudgetLinkList;

namespace {

// Expected condition of FundebProfessionalsCreche from 2022 for alias B alone. It is compared as
// an exact string, so every space must match what the class writes, including the leading and
// trailing ones and the one before the closing parenthesis.
const QString kP = QStringLiteral(
    " (((B.CFPRO LIKE '12.365%' OR B.CFPRO LIKE '12.367%' or B.CFPRO LIKE '12.368%' or "
    "B.CFPRO LIKE '12.122%') AND (B.TIPO_VORN IN ('CR'))) AND ((B.FONTE_STN LIKE '_.54%') AND "
    "COALESCE(B.COMPFR_STN,0) = 1070 )) ");
// Expected part for the second alias: program, type and source are read through A while BALCO
// stays on B, so it needs both aliases. Unlike kP, it has no space before the parenthesis that
// follows 1070.
const QString kQ = QStringLiteral(
    " (((B.BALCO LIKE '3211%') AND (A.CFPRO_ANT LIKE '12.365%' OR A.CFPRO_ANT LIKE '12.367%' or "
    "A.CFPRO_ANT LIKE '12.368%' or A.CFPRO_ANT LIKE '12.122%') AND (A.TIPO_VORN IN ('CR'))) AND "
    "((A.FONTE_STN LIKE '_.54%') AND COALESCE(A.COMPFR_STN,0) = 1070)) ");

// Uses state RO and passes B as the first alias. Note that filter takes the aliases first and the
// kind last, while condition below takes the kind first.
QString filter(int year, BudgetLinkKind kind, const QString& second = QStringLiteral("A"),
               BudgetLinkList* list = nullptr) {
    return BudgetLinkConditions(year, QStringLiteral("RO"))
        .filter(QStringLiteral("B"), second, list, kind);
}

// Returns one kind's text without the outer parentheses that filter adds, so filter of a single
// kind equals '(' plus this text plus ')'.
QString condition(int year, BudgetLinkKind kind) {
    return BudgetLinkConditions(year, QStringLiteral("RO")).condition(kind, "B", "A");
}

} // namespace

TEST(BudgetLinkText, FundProfessionalsCrecheFrom2022) {
    EXPECT_EQ(filter(2022, BudgetLinkKind::FundebProfessionalsCreche),
              '(' + kP + " OR " + kQ + ')');
    // 2030 gives the same text as 2022, so the rule holds for later years too, not only for the
    // year it starts.
    EXPECT_EQ(filter(2030, BudgetLinkKind::FundebProfessionalsCreche),
              '(' + kP + " OR " + kQ + ')');
    // Only the allotment alias: the carried-over part is left out.
    EXPECT_EQ(filter(2022, BudgetLinkKind::FundebProfessionalsCreche, QString()), '(' + kP + ')');
}

TEST(BudgetLinkText, FundSourcesFollowTheYear) {
    const struct {
        int year;
        BudgetLinkKind kind;
        std::vector<const char*> present;
        std::vector<const char*> absent;
    } cases[] = {
        {2021,
         BudgetLinkKind::FundebOthersCreche,
         {"B.FONTE_STN LIKE '_.113%'", "B.FONTE_STN LIKE '_.119%'",
          "B.FONTE_STN LIKE '_.129.0040%'", "A.FONTE_STN LIKE '_.119%'"},
         {"'_.118%'", "'_.54%'"}},
        {2020,
         BudgetLinkKind::FundebOthersCreche,
         {"B.FONTE_STN LIKE '_.117.0040%'"},
         {"'_.119%'", "'_.129.0040%'"}},
        {2021,
         BudgetLinkKind::FundebProfessionalsPrimary,
         {"B.FONTE_STN LIKE '_.118%'", "B.FONTE_STN LIKE '_.129.0060%'"},
         {"'_.119%'"}},
        {2022,
         BudgetLinkKind::FundebOthersCreche,
         {"COALESCE(B.COMPFR_STN,0) = 0", "COALESCE(A.COMPFR_STN,0) = 0"},
         {"1070", "'_.113%'"}},
        {2022,
         BudgetLinkKind::FundebOthersPreSchool,
         {"COALESCE(B.COMPFR_STN,0) = 0", "B.TIPO_VORN IN ('PE')"},
         {"1070"}},
        {2022,
         BudgetLinkKind::FundebOthersPrimary,
         {"COALESCE(B.COMPFR_STN,0) <> 1070", "COALESCE(A.COMPFR_STN,0) <> 1070"},
         {"= 0"}},
    };
    for (const auto& c : cases) {
        const QString text = condition(c.year, c.kind);
        // The message names the year, the kind as its number and the fragment, since a table case
        // has no name of its own.
        for (const char* piece : c.present)
            EXPECT_TRUE(text.contains(QString::fromLatin1(piece)))
                << c.year << ' ' << int(c.kind) << ' ' << piece;
        for (const char* piece : c.absent)
            EXPECT_FALSE(text.contains(QString::fromLatin1(piece)))
                << c.year << ' ' << int(c.kind) << ' ' << piece;
    }
}

// The digit in each name is the position or tag that the lists below use for that kind, so c4 is
// what ticking entry 4 must add.
TEST(BudgetLinkText, TickedKindsJoinTheirConditions) {
    const QString c2 = condition(2022, BudgetLinkKind::PrimaryOwn);
    const QString c4 = condition(2022, BudgetLinkKind::FundebProfessionalsCreche);
    const QString c7 = condition(2022, BudgetLinkKind::FundebOthersCreche);
    const QString c9 = condition(2022, BudgetLinkKind::FundebOthersPrimary);

    BudgetLinkList checkList;
    // The default shape picks kinds by position. The tag is 0 in every entry, yet entries 4 and 7
    // give c4 and c7, while the ticked entries 16 and 17 add nothing.
    for (int i = 0; i <= 17; ++i)
        checkList.entries.push_back({QString::number(i), 0, i == 4 || i == 7 || i >= 16});
    EXPECT_EQ(filter(2022, BudgetLinkKind::Ticked, "A", &checkList), '(' + c4 + " OR " + c7 + ')');

    BudgetLinkList boxes;
    boxes.shape = BudgetLinkList::Shape::CheckBoxes;
    // In CheckBoxes the tag picks the kind and entry order sets the OR order. Tag 9 comes before
    // tag 2, tag 5 is unticked and tag 16 is dropped.
    boxes.entries = {{"a", 9, true}, {"b", 5, false}, {"c", 2, true}, {"d", 16, true}};
    EXPECT_EQ(filter(2022, BudgetLinkKind::Ticked, "A", &boxes), '(' + c9 + " OR " + c2 + ')');

    BudgetLinkList kinds;
    kinds.shape = BudgetLinkList::Shape::Kinds;
    // The Kinds shape lists kind numbers directly. Only 7 lies within 0 to 15, so 16, 17, 40 and
    // -1 are skipped.
    kinds.kinds = {7, 16, 17, 40, -1};
    EXPECT_EQ(filter(2022, BudgetLinkKind::Ticked, "A", &kinds), '(' + c7 + ')');

    // Nothing ticked, or no list at all: no condition and no parentheses.
    for (BudgetLinkList::Entry& entry : checkList.entries)
        entry.checked = false;
    EXPECT_EQ(filter(2022, BudgetLinkKind::Ticked, "A", &checkList), QString());
    EXPECT_EQ(filter(2022, BudgetLinkKind::Ticked, "A", nullptr), QString());
}

// FillList returns no condition but replaces the list's contents in both entry shapes. The old
// entry is dropped and 16 unticked entries follow, each tagged with its position.
TEST(BudgetLinkText, FillListOffersTheSixteenNamedKinds) {
    for (auto shape : {BudgetLinkList::Shape::CheckList, BudgetLinkList::Shape::CheckBoxes}) {
        BudgetLinkList list;
        list.shape = shape;
        list.entries = {{"old", 3, true}};
        EXPECT_EQ(filter(2022, BudgetLinkKind::FillList, "A", &list), QString());
        ASSERT_EQ(list.entries.size(), 16u);
        EXPECT_EQ(list.entries.front().caption,
                  QString::fromUtf8("Ensino Infantil - Creche (R.Próprios-25%)"));
        EXPECT_EQ(list.entries[6].caption,
                  QString::fromUtf8("Fundeb Prof .Educação Básica - Fundamental"));
        EXPECT_EQ(list.entries.back().caption,
                  QString::fromUtf8("Transf.União Emenda Parlam. bancada"));
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(list.entries[std::size_t(i)].tag, i);
            EXPECT_FALSE(list.entries[std::size_t(i)].checked);
        }
    }
    BudgetLinkList kinds;
    kinds.shape = BudgetLinkList::Shape::Kinds;
    kinds.kinds = {99};
    // In the Kinds shape FillList overwrites the vector with 0 to 15, discarding 99.
    filter(2022, BudgetLinkKind::FillList, "A", &kinds);
    EXPECT_EQ(kinds.kinds,
              (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    // Names stop at 15, matching the sixteen entries FillList offers.
    EXPECT_TRUE(pcasp::budgetLinkName(16).isEmpty());
    EXPECT_TRUE(pcasp::budgetLinkName(17).isEmpty());
}

// Each pair must throw for every kind tried. The bad aliases are an empty first alias, text with
// spaces, semicolons, dots or parentheses, and a first alias starting with a digit. An empty
// second alias alone is accepted by the last test, so {"1B", ""} fails because of its first alias.
TEST(BudgetLinkText, AliasesMustBeIdentifiers) {
    const struct {
        const char* first;
        const char* second;
    } cases[] = {{"", "A"},           {"", ""},  {"B; DELETE FROM DESPES", "A"}, {"B", "A.X"},
                 {"B", "A) OR (1=1"}, {"1B", ""}};
    for (const auto& c : cases) {
        for (int kind : {0, 3, 4, 10, 13}) {
            EXPECT_THROW(BudgetLinkConditions(2022, "SP")
                             .filter(c.first, c.second, nullptr, BudgetLinkKind(kind)),
                         data::AppError)
                << c.first << " / " << c.second << ' ' << kind;
        }
    }
    // Valid aliases still throw when the kind is 18.
    EXPECT_THROW(BudgetLinkConditions(2022, "SP").filter("B", "A", nullptr, BudgetLinkKind(18)),
                 data::AppError);
}

// Runs 16 kinds over four years and five states. With both aliases the text is wrapped, balanced
// and mentions EE. With an empty second alias it stays balanced and never mentions EE. The pattern
// catches a bare A. or B. not preceded by a capital or underscore, so the text never names those
// aliases in place of the ones passed.
TEST(BudgetLinkText, EveryKindAndYearIsParenthesisedAndUsesItsAliases) {
    for (int year : {2019, 2020, 2021, 2022}) {
        for (int kind = 0; kind < 16; ++kind) {
            for (const char* state : {"RO", "MT", "RS", "SP", "RN"}) {
                const BudgetLinkConditions conditions(year, QString::fromLatin1(state));
                const QString both = conditions.filter("DD", "EE", nullptr, BudgetLinkKind(kind));
                const QString one = conditions.filter("DD", "", nullptr, BudgetLinkKind(kind));
                EXPECT_TRUE(both.startsWith('(') && both.endsWith(')')) << kind << ' ' << year;
                EXPECT_EQ(both.count('('), both.count(')')) << kind << ' ' << year;
                EXPECT_EQ(one.count('('), one.count(')')) << kind << ' ' << year;
                EXPECT_FALSE(one.contains("EE.")) << kind << ' ' << year;
                EXPECT_TRUE(both.contains("EE.")) << kind << ' ' << year << ' ' << state;
                EXPECT_FALSE(both.contains(QRegularExpression("(^|[^A-Z_])[AB]\\.")))
                    << kind << ' ' << year << ' ' << state;
            }
        }
    }
}
