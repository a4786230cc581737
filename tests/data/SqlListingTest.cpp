/*
 * Tests two pieces of data access. The first is TDmTCE::SQL_ANEXOS, which gathers a header and
 * then statements into one listing and shows it as a single event when called with no arguments,
 * but only while SQL_TAG is set. The second is ObservationStore, which keeps one text per entity,
 * key, year and month in RO_OBS, replacing it on a second save.
 */
#include "data/ObservationStore.h"
#include "data/ScriptedInteraction.h"
#include "data/TDmTCE.h"
#include "tests/support/TestInstallation.h"

#include <gtest/gtest.h>

using namespace qarvel;

TEST(SqlListing, OneWindowWithTheHeaderAndEachStatementWhileTheModeIsOn) {
    test::TestInstallation test;
    data::ScriptedInteraction ui;
    data::Tdm dm(test.configuration(), test.account(), ui, [] { return true; });
    data::TDmTCE dmTce(dm, ui);

    // The call forms: two arguments start a listing, one adds a statement, none shows it. With
    // SQL_TAG at its default nothing is shown.
    dmTce.SQL_ANEXOS("Inst. Normativa 013/2004", "QARVEL Anexo 5");
    dmTce.SQL_ANEXOS("select 1");
    dmTce.SQL_ANEXOS();
    EXPECT_TRUE(ui.transcript().isEmpty()); // mode off: no window

    dmTce.SQL_TAG = 1;
    dmTce.SQL_ANEXOS("Inst. Normativa 013/2004", "QARVEL Anexo 5");
    for (const char* sql : {"select 1", "select 2", "select 3"})
        dmTce.SQL_ANEXOS(sql);
    dmTce.SQL_ANEXOS();
    // A rule of 43 dashes follows each header line, and each statement comes after its own "SQL: "
    // line.
    const QString rule(43, '-');
    const QString expected = QStringList{" ",  "Inst. Normativa 013/2004",
                                         rule, "",
                                         "",   "Modelo: QARVEL Anexo 5",
                                         rule, "",
                                         "",   "SQL: ",
                                         "",   "select 1",
                                         "",   "",
                                         "",   "SQL: ",
                                         "",   "select 2",
                                         "",   "",
                                         "",   "SQL: ",
                                         "",   "select 3",
                                         ""}
                                 .join('\n');
    ASSERT_EQ(ui.events().size(), 1u);
    EXPECT_EQ(ui.events()[0].text, expected);

    // The three-argument form shows a header with a single statement at once and starts a new
    // listing, so none of the earlier statements appear.
    dmTce.SQL_ANEXOS("Inst. Normativa 013/2004", "QARVEL Anexo 08", "select 9");
    ASSERT_EQ(ui.events().size(), 2u);
    EXPECT_TRUE(ui.events()[1].text.endsWith("SQL: \n\nselect 9\n"));
    EXPECT_FALSE(ui.events()[1].text.contains("select 1")); // a fresh listing
}

TEST(ObservationStore, InsertsThenReplacesTheMonthsText) {
    test::TestInstallation test;
    data::Connection connection("Conexao");
    test.configure(connection);
    data::ObservationStore store(connection);
    // A month with nothing saved reads as an empty string, not an error.
    EXPECT_EQ(store.load("13", "5", 2023, 3), "");
    store.save("13", "5", 2023, 3, QString::fromUtf8("Primeira versão"));
    // The second save for the same month replaces the first; the quotes and the "ç" come back
    // unchanged.
    store.save("13", "5", 2023, 3, QString::fromUtf8("Texto com 'aspas' e ç"));
    store.save("13", "5", 2023, 4, "Abril");
    EXPECT_EQ(store.load("13", "5", 2023, 3), QString::fromUtf8("Texto com 'aspas' e ç"));
    EXPECT_EQ(store.load("13", "5", 2023, 4), "Abril");
    EXPECT_EQ(store.load("14", "5", 2023, 3), "");
    // Two rows remain: the third month was replaced, not added, and April has its own row.
    EXPECT_EQ(connection.select("SELECT COUNT(*) AS N FROM RO_OBS").value(0, "N").toInteger(), 2);
}
