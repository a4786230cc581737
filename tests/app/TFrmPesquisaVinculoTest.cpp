/*
 * Checks the link search window over a scenario with two link groups, where allotments use only
 * group 010. At first the tree shows only the groups that allotments use, expanded with their
 * links as children. Clicking the usedOnly box widens it to every group. Clicking a group moves
 * the current item to its first link, and chosen() reports the link data of the current item.
 */
#include "app/TFrmPesquisaVinculo.h"
#include "data/ConnectionParams.h"
#include "data/ScriptedInteraction.h"
#include "tests/support/TestInstallation.h"

#include <QCheckBox>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace qarvel;

TEST(TFrmPesquisaVinculo, GroupsWithTheirLinksAndTheChosenRow) {
    test::TestInstallation test;
    test.write([](fixture::Scenario& sc) {
        sc.linkGroup("001", "LIVRES");
        sc.linkGroup("010", "FUNDEB");
        sc.link("001", "001", "RECURSOS LIVRES");
        sc.link("010", "001", "FUNDEB 70%");
        sc.link("010", "002", "FUNDEB 30%");
        // The same Allotment is reused, with the ficha and the link code changed, so both links of
        // 010 are in use while group 001 has none.
        fixture::Scenario::Allotment a;
        a.vingrupo = "010";
        a.vincodigo = "001";
        sc.allotment(a);
        a.ficha = 0;
        a.vincodigo = "002";
        sc.allotment(a);
    });
    data::Connection connection("Conexao");
    test.configure(connection);
    data::LinkSearch search(connection);
    data::ScriptedInteraction ui;
    app::TFrmPesquisaVinculo window(search, ui);
    window.show();

    QTreeWidget* tree = window.tree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    // A group shows as its code and name, and a link as group code, link code and name, each name
    // after three spaces.
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "010   FUNDEB");
    ASSERT_EQ(tree->topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->child(1)->text(0), "010 002   FUNDEB 30%");
    EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());

    // Group 001 appears only after the click, so the box starts in the used-only state.
    window.usedOnly()->click();
    ASSERT_EQ(tree->topLevelItemCount(), 2);

    // Group 010 is now the second top-level item, after 001.
    emit tree->itemClicked(tree->topLevelItem(1), 0); // a group selects its first link
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(1)->child(0));
    ASSERT_TRUE(window.chosen());
    EXPECT_EQ(window.chosen()->vincodigonome, "FUNDEB 70%");
    tree->setCurrentItem(tree->topLevelItem(1)->child(1));
    EXPECT_EQ(window.chosen()->vincodigo, "002");
    EXPECT_EQ(window.chosen()->vingruponome, "FUNDEB");
    // Choosing in the tree must ask nothing and print nothing.
    EXPECT_TRUE(ui.transcript().isEmpty());
}
