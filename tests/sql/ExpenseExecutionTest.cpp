// Committed, liquidated and paid per group of allotments for a period, each group's summary
// row followed by what it paid per bank account and day (education by type, health,
// education on own resources, FUNDEB's two shares).
#include "tests/sql/ProcedureDatabase.h"

#include <gtest/gtest.h>

using namespace qarvel;
using fixture::Scenario;

namespace {

const QDate kMarch(2023, 3, 1);

struct Coding {
    int ficha = 0;
    const char* tipo = "EF";
    const char* funcao = "12";
    const char* subfuncao = "361";
    const char* programa = "0010";
    const char* projativ = "2010";
    const char* catec = "3.3.90.30";
    const char* fonte = "1.111";
    const char* link = "001"; // link code of group 001; only 001 is registered
    const char* extra = "N";
    const char* balco = "";
};

// A payable of an earlier year: no programme, action or nature of its own.
Coding payable(Coding c) {
    c.extra = "S";
    c.balco = "321110000";
    return c;
}

void allotment(Scenario& s, const Coding& c) {
    Scenario::Allotment a;
    a.ficha = c.ficha;
    a.tipo = c.tipo;
    a.funcao = c.funcao;
    a.subfuncao = c.subfuncao;
    a.programa = c.programa;
    a.projativ = c.projativ;
    a.catec = c.catec;
    a.fonteStn = c.fonte;
    a.vincodigo = c.link;
    a.extra = c.extra;
    a.balco = c.balco;
    a.dotac = "10000";
    s.allotment(a);
    if (QString::fromLatin1(c.balco).startsWith(QLatin1String("3211")))
        s.rows().execute("UPDATE DESDIS SET PROGRAMA = NULL, PROJATIV = NULL, CATEC = NULL "
                         "WHERE FICHA = ?",
                         {fb::Value::integer(c.ficha)});
}

int commit(Scenario& s, int ficha, const char* value, const QDate& date, const char* tpem = "OR") {
    Scenario::Commitment c;
    c.ficha = ficha;
    c.value = value;
    c.date = date;
    c.tpem = tpem;
    return s.commitment(c);
}

// Accounts 1001 and 1002 are numbered 11111-1 and 22222-2 at the bank.
void accounts(Scenario& s) {
    s.link("001", "001", "RECURSOS PRÓPRIOS");
    s.bankAccount("1001", 1, "001", "1234-5", "111110000", "001", "001");
    s.bankAccount("1002", 1, "001", "1234-5", "111110000", "001", "001");
    s.rows().execute("UPDATE DESCON SET CONTAC = IIF(CONTA = '1001', '11111-1', '22222-2')");
}

// Education, in March 2023:
//  1, 2 'EF' (0010/2010/3.3.90.30, primary education on own resources): 1 000 committed in
//    January and paid 600 then, 400 on 5 March from two accounts; reservations of 200 in
//    February, 300 in March and 1 000 in June; 200 committed and paid on 20 March.
//  3 'EI' of sub-function 365 (0010/2020/3.1.90.11): 800 committed, liquidated and paid in March.
//  4 a payable of an earlier year ('EF', no keys): 300 paid in March; a reservation of 100.
//  7 'EF' (0010/2030/4.4.90.51): 500 committed, liquidated and paid in February only.
//  8 'EF' without movement; 5 on a link not registered; 6 extra-budgetary but not a payable.
void writeEducation(Scenario& s) {
    accounts(s);
    s.rows().insert("TABPROJATIV", {{"PROJATIV", fb::Value::text("2010")},
                                    {"NOME", fb::Value::text("MANUTENÇÃO DO ENSINO FUNDAMENTAL")}});
    s.rows().insert("TABPROJATIV", {{"PROJATIV", fb::Value::text("2030")},
                                    {"NOME", fb::Value::text("CONSTRUÇÃO DE ESCOLAS")}});
    Coding c;
    c.ficha = 1;
    allotment(s, c);
    c.ficha = 2;
    c.fonte = "1.001";
    allotment(s, c);
    Coding infantil;
    infantil.ficha = 3;
    infantil.tipo = "EI";
    infantil.subfuncao = "365";
    infantil.projativ = "2020";
    infantil.catec = "3.1.90.11";
    allotment(s, infantil);
    Coding earlier;
    earlier.ficha = 4;
    allotment(s, payable(earlier));
    Coding unregistered;
    unregistered.ficha = 5;
    unregistered.link = "009";
    allotment(s, unregistered);
    Coding extra;
    extra.ficha = 6;
    extra.extra = "S";
    extra.balco = "218810000";
    allotment(s, extra);
    Coding works;
    works.ficha = 7;
    works.projativ = "2030";
    works.catec = "4.4.90.51";
    allotment(s, works);
    Coding idle;
    idle.ficha = 8;
    idle.projativ = "2040";
    allotment(s, idle);

    const int first = commit(s, 1, "1000", QDate(2023, 1, 10));
    s.liquidation(first, "1000", QDate(2023, 1, 15));
    s.payment(first, "600", QDate(2023, 1, 20), "1001");
    s.payment(first, QDate(2023, 3, 5), {{"1001", 1, "250"}, {"1002", 1, "150"}});
    commit(s, 1, "200", QDate(2023, 2, 1), "RD");
    commit(s, 1, "300", QDate(2023, 3, 2), "RD");
    commit(s, 1, "1000", QDate(2023, 6, 1), "RD");
    const int second = commit(s, 2, "200", QDate(2023, 3, 15));
    s.liquidation(second, "200", QDate(2023, 3, 16));
    s.payment(second, "200", QDate(2023, 3, 20), "1001");

    const int child = commit(s, 3, "800", QDate(2023, 3, 3));
    s.liquidation(child, "800", QDate(2023, 3, 20));
    s.payment(child, "800", QDate(2023, 3, 25), "1002");

    const int old = commit(s, 4, "400", QDate(2022, 11, 10));
    s.payment(old, "300", QDate(2023, 3, 12), "1001");
    commit(s, 4, "100", QDate(2023, 3, 8), "RD");

    for (int ficha : {5, 6}) {
        const int other = commit(s, ficha, "999", QDate(2023, 3, 1));
        s.liquidation(other, "999", QDate(2023, 3, 1));
        s.payment(other, "999", QDate(2023, 3, 2), "1001");
    }
    const int school = commit(s, 7, "500", QDate(2023, 2, 10));
    s.liquidation(school, "500", QDate(2023, 2, 11));
    s.payment(school, "500", QDate(2023, 2, 12), "1001");
}

QStringList rows(test::ProcedureDatabase& db, const QString& call) {
    return test::rowsAsText(db.select("SELECT * FROM " + call));
}

QString period(const QDate& start, const QDate& end) {
    return start.toString("''dd.MM.yyyy''") + ", " + end.toString("''dd.MM.yyyy''");
}

QString march() {
    return period(kMarch, QDate(2023, 3, 31));
}

// Committed, liquidated and paid in the month and up to it, then account and day.
const char* const kSummaryTail = " | - | -";

} // namespace

TEST(ExpenseExecution, EducationByTypeGroupsByProgrammeActionAndNature) {
    test::ProcedureDatabase db;
    db.write(writeEducation);
    // The reservations of February and March leave the committed values; June's is not yet
    // made at the end of March.
    const QStringList primary = {
        "0010 | 2010 | 3.3.90.30 | 200.00 | 1200.00 | 200.00 | 1200.00 | 600.00 | 1200.00" +
            QString(kSummaryTail),
        "0010 | 2010 | 3.3.90.30 | - | - | - | - | 250.00 | - | 11111-1 | 2023-03-05",
        "0010 | 2010 | 3.3.90.30 | - | - | - | - | 150.00 | - | 22222-2 | 2023-03-05",
        "0010 | 2010 | 3.3.90.30 | - | - | - | - | 200.00 | - | 11111-1 | 2023-03-20"};
    const QStringList infantil = {
        "0010 | 2020 | 3.1.90.11 | 800.00 | 800.00 | 800.00 | 800.00 | 800.00 | 800.00" +
            QString(kSummaryTail),
        "0010 | 2020 | 3.1.90.11 | - | - | - | - | 800.00 | - | 22222-2 | 2023-03-25"};
    // Nothing paid in March: the summary row alone.
    const QStringList works = {"0010 | 2030 | 4.4.90.51 | 0.00 | 500.00 | 0.00 | 500.00 | "
                               "0.00 | 500.00" +
                               QString(kSummaryTail)};
    // The payables of earlier years under the placeholders, their reservation left out too.
    const QStringList payables = {
        "9999 | 9999 | EXTRA | 0.00 | 0.00 | 0.00 | 0.00 | 300.00 | 300.00" + QString(kSummaryTail),
        "9999 | 9999 | EXTRA | - | - | - | - | 300.00 | - | 11111-1 | 2023-03-12"};

    const struct {
        const char* arguments;
        QStringList expected;
    } cases[] = {
        {"'EF', NULL", primary + works + payables},
        {"'EF', ''", primary + works + payables},
        // A sub-function brings in the allotments of another type that carry it.
        {"'EF', '365'", primary + infantil + works + payables},
        {"'EI', NULL", infantil},
        {"'SD', NULL", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rows(db, QString("ROE(%1, %2)").arg(c.arguments, march())), c.expected)
            << c.arguments;

    // In December the June reservation is made and leaves the year's committed value.
    const QStringList december =
        rows(db, "ROE('EF', NULL, " + period(QDate(2023, 12, 1), QDate(2023, 12, 31)) + ")");
    ASSERT_FALSE(december.isEmpty());
    EXPECT_EQ(december.first(), "0010 | 2010 | 3.3.90.30 | 0.00 | 1200.00 | 0.00 | 1200.00 | "
                                "0.00 | 1200.00" +
                                    QString(kSummaryTail));
}

TEST(ExpenseExecution, EducationOnOwnResourcesNamesTheAction) {
    test::ProcedureDatabase db;
    db.write(writeEducation);
    const QString primary = "2010 | MANUTENÇÃO DO ENSINO FUNDAMENTAL | 3.3.90.30 | ";
    EXPECT_EQ(rows(db, "SPX_RO_IN22_TC03(" + march() + ")"),
              (QStringList{
                  primary + "200.00 | 1200.00 | 200.00 | 1200.00 | 600.00 | 1200.00" + kSummaryTail,
                  primary + "- | - | - | - | 250.00 | - | 11111-1 | 2023-03-05",
                  primary + "- | - | - | - | 150.00 | - | 22222-2 | 2023-03-05",
                  primary + "- | - | - | - | 200.00 | - | 11111-1 | 2023-03-20",
                  "2030 | CONSTRUÇÃO DE ESCOLAS | 4.4.90.51 | 0.00 | 500.00 | 0.00 | "
                  "500.00 | 0.00 | 500.00" +
                      QString(kSummaryTail),
                  "9999 | - | EXTRA | 0.00 | 0.00 | 0.00 | 0.00 | 300.00 | 300.00" +
                      QString(kSummaryTail),
                  "9999 | - | EXTRA | - | - | - | - | 300.00 | - | 11111-1 | 2023-03-12"}));
    // January: the first commitment, paid from one account.
    EXPECT_EQ(rows(db, "SPX_RO_IN22_TC03(" + period(QDate(2023, 1, 1), QDate(2023, 1, 31)) + ")"),
              (QStringList{primary + "1000.00 | 1000.00 | 1000.00 | 1000.00 | 600.00 | 600.00" +
                               kSummaryTail,
                           primary + "- | - | - | - | 600.00 | - | 11111-1 | 2023-01-20"}));
}

namespace {

// Health, in March 2023, on functional code 10.301.0020.2100:
//  11 (3.3.90.30): 700 committed, liquidated and paid, and a reservation of 100.
//  12 a payable of an earlier year of the same code: 120 of it paid from account 1002.
//  13 'SD' outside the health function.
void writeHealth(Scenario& s) {
    accounts(s);
    Coding health;
    health.tipo = "SD";
    health.funcao = "10";
    health.subfuncao = "301";
    health.programa = "0020";
    health.projativ = "2100";
    health.ficha = 11;
    allotment(s, health);
    Coding earlier = health;
    earlier.ficha = 12;
    earlier.catec = "3.3.90.39";
    allotment(s, payable(earlier));
    Coding elsewhere = health;
    elsewhere.ficha = 13;
    elsewhere.funcao = "12";
    allotment(s, elsewhere);

    const int care = commit(s, 11, "700", QDate(2023, 3, 4));
    commit(s, 11, "100", QDate(2023, 3, 4), "RD");
    s.liquidation(care, "700", QDate(2023, 3, 5));
    s.payment(care, "700", QDate(2023, 3, 6), "1001");
    const int old = commit(s, 12, "300", QDate(2022, 12, 1));
    s.payment(old, "120", QDate(2023, 3, 15), "1002");
    const int other = commit(s, 13, "50", QDate(2023, 3, 4));
    s.payment(other, "50", QDate(2023, 3, 6), "1001");
}

} // namespace

TEST(ExpenseExecution, HealthDetailsThePayablesOfEarlierYearsToo) {
    test::ProcedureDatabase db;
    db.write(writeHealth);
    const QString code = "10.301.0020.2100 | ";
    EXPECT_EQ(
        rows(db, "ROS(" + march() + ")"),
        (QStringList{code +
                         "3.3.90.30 | 700.00 | 700.00 | 700.00 | 700.00 | 700.00 | "
                         "700.00" +
                         kSummaryTail,
                     code + "3.3.90.30 | - | - | - | - | 700.00 | - | 11111-1 | 2023-03-06",
                     code + "EXTRA | 0.00 | 0.00 | 0.00 | 0.00 | 120.00 | 120.00" + kSummaryTail,
                     code + "EXTRA | - | - | - | - | 120.00 | - | 22222-2 | 2023-03-15"}));
    // The health layout's total paid adds the payment rows: it must equal the summary rows.
    const QString within = "FROM ROS(" + march() + ") WHERE DTPAG IS ";
    EXPECT_EQ(test::rowsAsText(db.select("SELECT SUM(PAGOMES) " + within + "NOT NULL")),
              test::rowsAsText(db.select("SELECT SUM(PAGOMES) " + within + "NULL")));
}

namespace {

// FUNDEB, in March 2023:
//  21 teaching staff ('FM', 1.112, 3.1.90.11, action 2200): 1 000 committed, liquidated and
//     paid in March; a reservation of 250 in January.
//  22 'FM' on a nature the share does not pay (3.3.90.30).
//  23 other share ('FO', 1.113, 3.3.90.46, action 2300): 400 committed and paid in February.
//  24 other share ('FO', 1.116.0040, 3.1.90.04, action 2300): 90 committed and paid in March.
void writeFundeb(Scenario& s) {
    accounts(s);
    s.rows().insert("TABPROJATIV", {{"PROJATIV", fb::Value::text("2200")},
                                    {"NOME", fb::Value::text("REMUNERAÇÃO DO MAGISTÉRIO")}});
    Coding staff;
    staff.ficha = 21;
    staff.tipo = "FM";
    staff.projativ = "2200";
    staff.catec = "3.1.90.11";
    staff.fonte = "1.112";
    allotment(s, staff);
    Coding supplies = staff;
    supplies.ficha = 22;
    supplies.catec = "3.3.90.30";
    allotment(s, supplies);
    Coding other;
    other.ficha = 23;
    other.tipo = "FO";
    other.projativ = "2300";
    other.catec = "3.3.90.46";
    other.fonte = "1.113";
    allotment(s, other);
    other.ficha = 24;
    other.catec = "3.1.90.04";
    other.fonte = "1.116.0040";
    allotment(s, other);

    const int pay = commit(s, 21, "1000", QDate(2023, 3, 1));
    commit(s, 21, "250", QDate(2023, 1, 15), "RD");
    s.liquidation(pay, "1000", QDate(2023, 3, 2));
    s.payment(pay, "1000", QDate(2023, 3, 3), "1001");
    const int paper = commit(s, 22, "80", QDate(2023, 3, 1));
    s.payment(paper, "80", QDate(2023, 3, 3), "1001");
    const int food = commit(s, 23, "400", QDate(2023, 2, 1));
    s.payment(food, "400", QDate(2023, 2, 10), "1002");
    const int contract = commit(s, 24, "90", QDate(2023, 3, 10));
    s.payment(contract, "90", QDate(2023, 3, 11), "1002");
}

} // namespace

TEST(ExpenseExecution, FundebSharesOnPay) {
    test::ProcedureDatabase db;
    db.write(writeFundeb);
    const QString staff = "2200 | REMUNERAÇÃO DO MAGISTÉRIO | 3.1.90.11 | ";
    EXPECT_EQ(rows(db, "SPX_RO_IN22_TC08A(" + march() + ")"),
              (QStringList{staff + "1000.00 | 1000.00 | 1000.00 | 1000.00 | 1000.00 | 1000.00" +
                               kSummaryTail,
                           staff + "- | - | - | - | 1000.00 | - | 11111-1 | 2023-03-03"}));
    EXPECT_EQ(
        rows(db, "SPX_RO_IN22_TC09A(" + march() + ")"),
        (QStringList{"2300 | - | 3.1.90.04 | 90.00 | 90.00 | 0.00 | 0.00 | 90.00 | 90.00" +
                         QString(kSummaryTail),
                     "2300 | - | 3.1.90.04 | - | - | - | - | 90.00 | - | 22222-2 | 2023-03-11",
                     "2300 | - | 3.3.90.46 | 0.00 | 400.00 | 0.00 | 0.00 | 0.00 | 400.00" +
                         QString(kSummaryTail)}));
}
