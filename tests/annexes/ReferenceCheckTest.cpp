/*
 * Tests figureDifferences, which compares two datasets row by row, by position, and returns one
 * Portuguese message for each differing figure, row count or missing field, or an empty list when
 * they match.
 */
#include "annexes/common/ReferenceCheck.h"
#include "dataset/Dataset.h"

#include <gtest/gtest.h>

using namespace qarvel;
using dataset::FieldType;

namespace {

// Allotments with a money figure each; an empty text leaves the figure null.
void fill(dataset::Dataset& rows, std::initializer_list<std::pair<int, const char*>> figures) {
    rows.createDataSet({{"FICHA", FieldType::Integer}, {"EmpMes", FieldType::Currency}});
    for (const auto& [ficha, value] : figures) {
        rows.append();
        rows.fieldByName("FICHA").setAsInteger(ficha);
        // Skipping the setter leaves the field null, which the "empty is not zero" case keeps
        // apart from "0".
        if (*value)
            rows.fieldByName("EmpMes").setAsString(value);
        rows.post();
    }
}

} // namespace

// Rows are matched by position, not by FICHA, so swapping two rows gives four messages; a shorter
// run gives only the row count; "10.00" and "10" count as equal.
TEST(ReferenceCheck, EveryDifferingFigureIsNamedAndEqualRunsGiveNone) {
    const struct {
        const char* name;
        std::initializer_list<std::pair<int, const char*>> own;
        std::initializer_list<std::pair<int, const char*>> reference;
        QStringList expected;
    } cases[] = {
        {"equal", {{1, "10.00"}, {2, ""}}, {{1, "10"}, {2, ""}}, {}},
        {"value",
         {{1, "10.00"}, {2, "3.00"}},
         {{1, "10.00"}, {2, "4.00"}},
         {"linha 2, EmpMes: 3 em vez de 4."}},
        {"empty is not zero", {{1, "0"}}, {{1, ""}}, {"linha 1, EmpMes: 0 em vez de (vazio)."}},
        {"missing row", {{1, "10.00"}}, {{1, "10.00"}, {2, "1.00"}}, {"linhas: 1 em vez de 2."}},
        {"rows out of order",
         {{2, "1.00"}, {1, "10.00"}},
         {{1, "10.00"}, {2, "1.00"}},
         {"linha 1, FICHA: 2 em vez de 1.", "linha 1, EmpMes: 1 em vez de 10.",
          "linha 2, FICHA: 1 em vez de 2.", "linha 2, EmpMes: 10 em vez de 1."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dataset::Dataset own;
        dataset::Dataset reference;
        fill(own, c.own);
        fill(reference, c.reference);
        EXPECT_EQ(annexes::figureDifferences(own, reference), c.expected);
    }
}

// A field only the reference has is reported alone, with no per-row message for it.
TEST(ReferenceCheck, AFieldTheReferenceHasAndTheOwnRunLacksIsNamed) {
    dataset::Dataset own;
    own.createDataSet({{"FICHA", FieldType::Integer}});
    own.append();
    own.fieldByName("FICHA").setAsInteger(1);
    own.post();
    dataset::Dataset reference;
    fill(reference, {{1, "2.00"}});
    EXPECT_EQ(annexes::figureDifferences(own, reference), QStringList({"Falta o campo EmpMes."}));
}
