/*
 * Checks that SQL text is assembled only from typed fragments, and that a statement template fills
 * each ${name} placeholder in place while copying every other byte unchanged. A missing value
 * fails with an error that names both the file and the placeholder.
 */
#include "annexes/common/StatementTemplate.h"
#include "annexes/common/SqlFragment.h"
#include "data/error/Errors.h"

#include <gtest/gtest.h>

using namespace qarvel::annexes;

TEST(SqlFragment, TypedTextOnlyEntersQuoted) {
    EXPECT_EQ(SqlFragment::quoted("O'BRIEN").text(), "'O''BRIEN'");
    // likePrefix doubles each quote the same way quoted does, then adds the % wildcard before the
    // closing quote, so the whole input stays one string literal.
    EXPECT_EQ(SqlFragment::likePrefix("0' OR '1'='1").text(), "'0'' OR ''1''=''1%'");
    EXPECT_EQ(SqlFragment::number(-12).text(), "-12");
    EXPECT_EQ(SqlFragment::date(QDate(2023, 3, 1), "dd.MM.yyyy").text(), "'01.03.2023'");
    EXPECT_EQ((SqlFragment::code(" AND ") + SqlFragment::identifier("DESDIS")).text(),
              " AND DESDIS");
    // identifier throws AppError for a semicolon, a dot, an empty name or a leading digit.
    for (const char* bad : {"DESDIS; DROP", "A.B", "", "1A"})
        EXPECT_THROW(SqlFragment::identifier(bad), qarvel::data::AppError) << bad;
}

TEST(StatementTemplate, FillsPlaceholdersAndKeepsEveryOtherByte) {
    const StatementTemplate statement("select x from t where m <= ${m}${F:A}  and y = ${m} ",
                                      "t.sql");
    // Each distinct name is listed once, in order of first use: ${m} appears twice but is listed
    // once.
    EXPECT_EQ(statement.placeholders(), (QStringList{"m", "F:A"}));
    StatementValues values;
    values.insert("m", SqlFragment::number(3));
    values.insert("F:A", SqlFragment::code(" AND A.EMPRESA = ") + SqlFragment::quoted("1"));
    EXPECT_EQ(statement.fill(values),
              "select x from t where m <= 3 AND A.EMPRESA = '1'  and y = 3 ");

    values.remove("F:A");
    try {
        statement.fill(values);
        FAIL() << "filled without a value";
    } catch (const qarvel::data::AppError& error) {
        EXPECT_EQ(error.text(),
                  QString::fromUtf8("O comando SQL t.sql usa o valor ${F:A}, que o anexo não "
                                    "fornece."));
    }
    EXPECT_EQ(StatementTemplate("no placeholders ").fill({}), "no placeholders ");
    EXPECT_THROW(StatementTemplate::load(":/statements/nada.sql"), qarvel::data::AppError);
}
