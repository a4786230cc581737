/*
 * Checks that splitScript cuts a script into statements by its current terminator, which SET TERM
 * changes. Terminators inside quotes or comments do not split. The SET TERM lines, empty
 * statements and the final terminator are dropped, and a script of nothing else gives an empty
 * list.
 */
#include "data/ScriptRunner.h"

#include <gtest/gtest.h>

using qarvel::data::splitScript;

TEST(ScriptRunner, HonoursSetTermQuotesAndComments) {
    const QString script =
        "SET TERM ^ ;\n"
        "CREATE OR ALTER PROCEDURE P1 AS BEGIN EXIT; END ^\n"
        "-- a comment with ^ inside\n"
        "CREATE OR ALTER PROCEDURE P2 AS DECLARE X VARCHAR(5) = '^;'; BEGIN EXIT; END^\n"
        "/* block ^ ; */\n"
        "SET TERM ; ^\n"
        "INSERT INTO T VALUES ('a;b');\n"
        "  ;\n"
        "DELETE FROM T";
    // The two SET TERM lines, the block comment and the lone ";" give no statement of their own.
    // That leaves four: P1, P2 with the line comment kept before it, the INSERT, and the DELETE
    // that has no terminator.
    const QStringList statements = splitScript(script);
    ASSERT_EQ(statements.size(), 4);
    EXPECT_EQ(statements[0], "CREATE OR ALTER PROCEDURE P1 AS BEGIN EXIT; END");
    EXPECT_TRUE(
        statements[1].startsWith("-- a comment with ^ inside\nCREATE OR ALTER PROCEDURE P2"));
    // The quoted '^;' inside P2 does not end it, so P2 runs up to the real "^".
    EXPECT_TRUE(statements[1].endsWith("BEGIN EXIT; END"));
    EXPECT_EQ(statements[2], "INSERT INTO T VALUES ('a;b')");
    EXPECT_EQ(statements[3], "DELETE FROM T");
}

TEST(ScriptRunner, AnEmptyScriptHasNoStatements) {
    // A script made only of terminator changes holds nothing to run, the same as an empty one.
    EXPECT_TRUE(splitScript("SET TERM ^ ;\nSET TERM ; ^\n").isEmpty());
    EXPECT_TRUE(splitScript("").isEmpty());
}
