#pragma once

#include <QString>

#include <vector>

namespace qarvel::pcasp {

// The kinds of budget link a condition can select. The last two are not links: Ticked joins
// the kinds ticked in a list, FillList fills a list with the kinds.
enum class BudgetLinkKind {
    CrecheOwn = 0,
    PreSchoolOwn = 1,
    PrimaryOwn = 2,
    EducationEarmarked = 3,
    FundebProfessionalsCreche = 4,
    FundebProfessionalsPreSchool = 5,
    FundebProfessionalsPrimary = 6,
    FundebOthersCreche = 7,
    FundebOthersPreSchool = 8,
    FundebOthersPrimary = 9,
    Covid19 = 10,
    HealthOwn = 11,
    HealthEarmarked = 12,
    NotEarmarked = 13,
    AmendmentIndividual = 14,
    AmendmentBench = 15,
    Ticked = 16,
    FillList = 17
};

// The kinds that have a name and a condition of their own: 0 to 15.
constexpr int kNamedBudgetLinkKinds = 16;

// The name shown for a kind; empty for Ticked, FillList and anything out of range.
QString budgetLinkName(int kind);

// The list a caller offers for the kinds: a check-list (an entry's position is its kind), a
// container of check boxes (a box's tag is its kind) or a plain list of kinds.
struct BudgetLinkList {
    enum class Shape { CheckList, CheckBoxes, Kinds };

    struct Entry {
        QString caption;
        int tag = 0;
        bool checked = false;
    };

    Shape shape = Shape::CheckList;
    std::vector<Entry> entries; // check-list items or check boxes
    std::vector<int> kinds;     // the plain list
};

} // namespace qarvel::pcasp
