/*
 * Checks three history helpers: the comparison of two lists of printed lines, the text that
 * reports those changes, and the extraction of printed lines from laid-out pages, along with the
 * lines hash. describe() flattens a change list into one compact string, so each table case states
 * its expected result as a single literal. Each case runs under SCOPED_TRACE so that a failure
 * names its case.
 */
#include "history/LineChanges.h"
#include "history/PrintedLines.h"

#include <gtest/gtest.h>

using namespace qarvel;
using history::LineChange;

namespace {

// Gives "+after" for Added, "-before" for Removed and "~before>after" for Changed, joined by ';'.
// An empty list gives "", which is what the unchanged cases expect.
QString describe(const std::vector<LineChange>& changes) {
    QStringList text;
    for (const LineChange& c : changes)
        text << (c.kind == LineChange::Kind::Added     ? "+" + c.after
                 : c.kind == LineChange::Kind::Removed ? "-" + c.before
                                                       : "~" + c.before + ">" + c.after);
    return text.join(';');
}

} // namespace

// A moved line gives no change. Two equal TOTAL lines against one give a single removal. Two lines
// that both begin with X are paired in order, so only the first one is reported as changed.
TEST(LineChanges, AddedRemovedAndChangedLinesByTheirFirstText) {
    const struct {
        const char* name;
        QStringList before;
        QStringList after;
        const char* changes;
    } cases[] = {
        {"nothing changed", {"A | 1,00", "B | 2,00"}, {"A | 1,00", "B | 2,00"}, ""},
        {"a value changed",
         {"A | 1,00", "B | 2,00"},
         {"A | 1,00", "B | 3,00"},
         "~B | 2,00>B | 3,00"},
        {"a line added", {"A | 1,00"}, {"A | 1,00", "C | 5,00"}, "+C | 5,00"},
        {"a line removed", {"A | 1,00", "B | 2,00"}, {"B | 2,00"}, "-A | 1,00"},
        {"a line that moved is not a change",
         {"A | 1,00", "B | 2,00"},
         {"B | 2,00", "A | 1,00"},
         ""},
        {"repeated lines count one by one",
         {"TOTAL | 1,00", "TOTAL | 1,00"},
         {"TOTAL | 1,00"},
         "-TOTAL | 1,00"},
        {"same first text twice: paired in order",
         {"X | 1,00", "X | 2,00"},
         {"X | 1,50", "X | 2,00"},
         "~X | 1,00>X | 1,50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(describe(history::compareLines(c.before, c.after)), c.changes);
    }
}

TEST(LineChanges, TheTextTellsEachKindAndCountsWhatItLeavesOut) {
    const std::vector<LineChange> changes{{LineChange::Kind::Added, "", "C | 5,00"},
                                          {LineChange::Kind::Removed, "A | 1,00", ""},
                                          {LineChange::Kind::Changed, "B | 2,00", "B | 3,00"}};
    // With a limit of 10, all three changes are listed one per line, each named by its kind. With
    // a limit of 1, only the first is listed, followed by a line counting the 2 that were left
    // out.
    EXPECT_EQ(
        history::changesText(changes, 10),
        QString::fromUtf8("Nova: C | 5,00\nRemovida: A | 1,00\nAlterada: B | 2,00 → B | 3,00"));
    EXPECT_EQ(history::changesText(changes, 1),
              QString::fromUtf8("Nova: C | 5,00\n… e mais 2 alterações."));
}

// Texts at the same height make one line, left to right; the repeating items are left out.
TEST(PrintedLines, TextsOfARowJoinLeftToRight) {
    report::PageSet pages;
    pages.pages.resize(2);
    const auto text = [](const char* item, double x, double y, const char* value) {
        report::Primitive p;
        p.item = item;
        p.rect = QRectF(x, y, 10, 4);
        p.text = value;
        return p;
    };
    // "valor" at y 20.02 and "nome" at y 20 share a row, so they join as "IPTU | 1.234,56" in x
    // order (10 before 80). The "data" and "pagina" items are dropped because they are passed as
    // excluded.
    pages.pages[0].primitives = {text("valor", 80, 20.02, "1.234,56"), text("nome", 10, 20, "IPTU"),
                                 text("data", 150, 5, "14/12/2026"), text("nome", 10, 30, "ISS")};
    pages.pages[1].primitives = {text("nome", 10, 20, "TOTAL"), text("pagina", 150, 200, "2")};
    EXPECT_EQ(history::printedLines(pages, {"data", "pagina"}),
              (QStringList{"IPTU | 1.234,56", "ISS", "TOTAL"}));
    EXPECT_EQ(history::linesHash({"a"}).size(), 64);
    // The hash of {"a","b"} must differ from that of {"a b"}, so line boundaries count in the
    // hash.
    EXPECT_NE(history::linesHash({"a", "b"}), history::linesHash({"a b"}));
}
