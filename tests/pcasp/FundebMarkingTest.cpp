// The start-up marking's one statement against the six updates it replaces: the same marks on
// every commitment, on the demo years of each rule and on a set of awkward rows, writing only
// the commitments whose mark changes.
#include "pcasp/FundebMarking.h"
#include "data/ConnectionParams.h"
#include "fixture/DemoGenerator.h"
#include "pcasp/EntityEngine.h"
#include "tests/pcasp/PcaspDatabase.h"
#include "tests/pcasp/ReferenceMarking.h"

#include <gtest/gtest.h>

#include <map>

using namespace qarvel;

namespace {

using Marks = std::map<int, QString>; // PKEMP -> TIPO

// Reads PKEMP and TIPO of every DESPES row into a map; a null key becomes 0, and a repeated key
// keeps the last row read.
Marks marks(fb::Transaction& transaction) {
    Marks result;
    const fb::ResultSet rows = data::selectIn(transaction, "SELECT PKEMP, TIPO FROM DESPES");
    for (std::size_t i = 0; i < rows.rows.size(); ++i)
        result[int(rows.value(i, "PKEMP").toInteger().value_or(0))] =
            rows.value(i, "TIPO").toString();
    return result;
}

// "pkemp: expected / actual" for every commitment whose marks differ.
QStringList differences(const Marks& expected, const Marks& actual) {
    QStringList lines;
    for (const auto& [pkemp, tipo] : expected) {
        const auto found = actual.find(pkemp);
        // A commitment missing from actual is shown as (sem linha) instead of a mark.
        const QString other = found == actual.end() ? QStringLiteral("(sem linha)") : found->second;
        if (other != tipo)
            lines << QStringLiteral("%1: %2 / %3").arg(pkemp).arg(tipo, other);
    }
    // The loop only walks expected, so rows present only in actual are caught by this count line.
    if (actual.size() != expected.size())
        lines << QStringLiteral("%1 linhas / %2").arg(expected.size()).arg(actual.size());
    return lines;
}

// Counts commitments whose mark differs between the two maps; at throws std::out_of_range if a key
// of before is missing from after.
int changedRows(const Marks& before, const Marks& after) {
    int count = 0;
    for (const auto& [pkemp, tipo] : before)
        count += after.at(pkemp) != tipo;
    return count;
}

// Marks before any update, after the six reference updates and after the one statement, all read
// from the same starting rows.
struct Outcome {
    Marks before;
    Marks reference;
    Marks ours;
    int written = 0; // rows the one statement reported
};

// Runs the six updates, then the one statement, each from the same state in a transaction
// rolled back afterwards.
Outcome runBoth(const test::TestInstallation& test, pcasp::IPCASP& engine) {
    fb::Attachment attachment(
        data::conexaoParams(test.installation().accountingDatabase(), test.account()));
    Outcome outcome;
    {
        // The reference updates run first and are rolled back, so the statement below starts from
        // exactly the rows the reference saw.
        fb::Transaction transaction(attachment);
        outcome.before = marks(transaction);
        for (const QString& sql : test::referenceStatements(engine))
            data::executeIn(transaction, sql);
        outcome.reference = marks(transaction);
        transaction.rollback();
    }
    fb::Transaction transaction(attachment);
    // executeIn's return is taken as the number of rows the statement wrote, which the tests
    // compare with changedRows.
    outcome.written = data::executeIn(transaction, pcasp::FundebMarking::statement(engine));
    outcome.ours = marks(transaction);
    // Rolling back leaves the database as populated, so later runs and checks see the original
    // marks.
    transaction.rollback();
    return outcome;
}

// The commitments that `after` gives the mark `tipo` and `before` did not have it.
int newlyMarked(const Marks& before, const Marks& after, const char* tipo) {
    // before.at requires every key of after to exist in before. A commitment counts only if it now
    // has tipo and had something else, so a mark kept as it was does not count.
    int count = 0;
    for (const auto& [pkemp, value] : after)
        count += value == QLatin1String(tipo) && before.at(pkemp) != value;
    return count;
}

} // namespace

// Each demo year is generated at small scale and then altered so the marks start partly right and
// partly wrong before both approaches run.
TEST(FundebMarking, SameMarksAsTheSixUpdatesOnTheDemoYears) {
    for (const int year : {2021, 2023, 2026}) {
        SCOPED_TRACE(year);
        test::PcaspDatabase db(year);
        const test::TestInstallation& test = db.installation();
        fixture::DemoGenerator generator(year, fixture::DemoScale::small());
        {
            fb::Attachment attachment(
                data::conexaoParams(test.installation().accountingDatabase(), test.account()));
            generator.populate(attachment);
            // PKEMP modulo 6 sets the starting mark: 0 gives FM, 1 FO, 2 EF, and the rest keep
            // what the generator wrote.
            fixture::RowWriter rows(attachment);
            // Marks already there, right and wrong, and carried-over commitments of the
            // professionals' allotments coded as the other share: they match both.
            rows.execute("UPDATE DESPES SET TIPO = CASE MOD(PKEMP, 6) WHEN 0 THEN 'FM' "
                         "WHEN 1 THEN 'FO' WHEN 2 THEN 'EF' ELSE TIPO END");
            // For even PKEMP under an FM allotment whose BALCO starts with 3211, copies the source
            // and complement of an FO allotment. MAX picks one value for each, and both become
            // null if no FO allotment exists.
            rows.execute("UPDATE DESPES SET FONTE_STN = (SELECT MAX(X.FONTE_STN) FROM DESDIS X "
                         "WHERE X.TIPO = 'FO'), COMPFR_STN = (SELECT MAX(X.COMPFR_STN) FROM "
                         "DESDIS X WHERE X.TIPO = 'FO') WHERE MOD(PKEMP, 2) = 0 AND FICHA IN "
                         "(SELECT FICHA FROM DESDIS WHERE TIPO = 'FM' AND BALCO LIKE '3211%')");
            // Committed so the attachments opened in runBoth see the altered rows.
            rows.commit();
        }
        {
            fb::Attachment attachment(
                data::conexaoPcaspParams(test.installation().pcaspDatabase(), test.account()));
            // The PCASP database is populated through its own attachment before the engine is
            // built from db.dm().
            generator.populatePcasp(attachment);
        }
        const std::shared_ptr<pcasp::IPCASP> engine = pcasp::entityEngine(db.dm());
        const Outcome outcome = runBoth(test, *engine);

        EXPECT_EQ(differences(outcome.reference, outcome.ours), QStringList());
        // The count of written rows must equal the number of marks that changed, so the statement
        // writes no commitment whose mark stays the same.
        EXPECT_EQ(outcome.written, changedRows(outcome.before, outcome.ours));
        // The year's rules give both marks to commitments that lacked them.
        EXPECT_GT(newlyMarked(outcome.before, outcome.ours, "FM"), 0);
        EXPECT_GT(newlyMarked(outcome.before, outcome.ours, "FO"), 0);
    }
}

namespace {

// The fund's sources of one rule: professionals' and other expenses' (complement or none).
struct Sources {
    // A complement of -1 means coding writes no COMPFR_STN column at all.
    int year;
    const char* professionals;
    int professionalsComplement;
    const char* others;
    int othersComplement;
};

// In 2021 the two shares have different sources and no complement. In 2023 they share one source
// and differ only in complement, 1070 against 0.
const Sources kRules[] = {{2021, "1.118.0000", -1, "1.119.0000", -1},
                          {2023, "1.540.0000", 1070, "1.540.0000", 0}};

struct AwkwardRow {
    const char* what;
    const char* allotment; // "FM", "FO", "own", "null" or "" (no allotment row)
    const char* carried;   // the carried-over commitment's own coding: "FM", "FO", "FO-nostage"
    const char* tipo;      // the mark before
    const char* expected;  // the mark after
    // Whether the committed run must log exactly one update of this commitment; false means no
    // update at all.
    bool written;
};

// Each row's position plus one becomes both PKEMP and FICHA. Where both shares apply, the
// carried-over FO coding wins, as in the third row. FO-nostage lacks TIPO_VORN, so the last row
// ends with the FM of its allotment.
const AwkwardRow kAwkward[] = {
    {"professionals, unmarked", "FM", "", "", "FM", true},
    {"other expenses, unmarked", "FO", "", "", "FO", true},
    {"both shares, unmarked", "FM", "FO", "", "FO", true},
    {"both shares, already FO", "FM", "FO", "FO", "FO", false},
    {"professionals, marked FO", "FM", "", "FO", "FM", true},
    {"other expenses, marked FM", "FO", "", "FM", "FO", true},
    {"professionals, already FM", "FM", "", "FM", "FM", false},
    {"neither share keeps its FM", "own", "", "FM", "FM", false},
    {"null program and source", "null", "", "EF", "EF", false},
    {"no allotment row", "", "", "", "", false},
    {"other share unknown on the commitment", "FM", "FO-nostage", "", "FM", true},
};

// Builds the program, type, source and complement columns for an allotment, or, with carried set,
// a commitment's carried-over coding in CFPRO_ANT. null gives no columns, and own uses source
// 1.500.0000 with complement 1001. FM takes the professionals' source and any other value takes
// the others' source.
std::vector<fixture::RowWriter::Column> coding(const Sources& rule, const char* share,
                                               bool carried) {
    using fixture::text;
    const QString kind = QString::fromLatin1(share);
    std::vector<fixture::RowWriter::Column> columns;
    if (kind == QLatin1String("null"))
        return columns;
    columns.push_back({carried ? "CFPRO_ANT" : "CFPRO", text("12.365.0012.2001")});
    if (kind != QLatin1String("FO-nostage"))
        columns.push_back({"TIPO_VORN", text("CR")});
    if (kind == QLatin1String("own")) {
        columns.push_back({"FONTE_STN", text("1.500.0000")});
        columns.push_back({"COMPFR_STN", fixture::integer(1001)});
        return columns;
    }
    const bool professionals = kind == QLatin1String("FM");
    columns.push_back({"FONTE_STN", text(professionals ? rule.professionals : rule.others)});
    const int complement = professionals ? rule.professionalsComplement : rule.othersComplement;
    if (complement >= 0)
        columns.push_back({"COMPFR_STN", fixture::integer(complement)});
    return columns;
}

} // namespace

// For each rule, builds a fresh database for RO and that year, adds an update log, and writes one
// allotment and one commitment per awkward row. The reference comparison runs first, then the real
// committed run.
TEST(FundebMarking, AwkwardRowsEndAsAfterTheSixUpdatesWrittenOnce) {
    for (const Sources& rule : kRules) {
        SCOPED_TRACE(rule.year);
        test::PcaspDatabase db(rule.year);
        db.client(QString::number(rule.year), "RO");
        const test::TestInstallation& test = db.installation();
        {
            const auto attachment = test.attachAccounting();
            {
                // Every write of a commitment's type.
                fixture::RowWriter ddl(*attachment);
                // The log and trigger are committed before the rows go in. The trigger fires after
                // any update of DESPES, so a rewrite that leaves TIPO unchanged still leaves a log
                // row.
                ddl.execute("CREATE TABLE TYPE_LOG (PKEMP INTEGER, OLD_TIPO VARCHAR(2), "
                            "NEW_TIPO VARCHAR(2))");
                ddl.execute("CREATE TRIGGER DESPES_TYPE_LOG FOR DESPES AFTER UPDATE AS BEGIN "
                            "INSERT INTO TYPE_LOG VALUES (NEW.PKEMP, OLD.TIPO, NEW.TIPO); END");
                ddl.commit();
            }
            fixture::RowWriter rows(*attachment);
            int key = 0;
            for (const AwkwardRow& row : kAwkward) {
                ++key;
                const QString allotment = QString::fromLatin1(row.allotment);
                const QString carried = QString::fromLatin1(row.carried);
                // No allotment row is written for an empty allotment, so that commitment's FICHA
                // matches no DESDIS row.
                if (!allotment.isEmpty()) {
                    auto columns = coding(rule, row.allotment, false);
                    columns.push_back({"FICHA", fixture::integer(key)});
                    // BALCO 321110000 is set only where a carried-over coding follows, so only
                    // those allotments have a BALCO value.
                    if (!carried.isEmpty())
                        columns.push_back({"BALCO", fixture::text("321110000")});
                    rows.insert("DESDIS", columns);
                }
                // Without a carried-over coding the commitment gets only its keys, its value and
                // its mark.
                auto columns = carried.isEmpty() ? std::vector<fixture::RowWriter::Column>()
                                                 : coding(rule, row.carried, true);
                columns.push_back({"PKEMP", fixture::integer(key)});
                columns.push_back({"FICHA", fixture::integer(key)});
                columns.push_back({"VADEM", fixture::money("100.00")});
                // An empty mark leaves TIPO out of the insert.
                if (*row.tipo)
                    columns.push_back({"TIPO", fixture::text(row.tipo)});
                rows.insert("DESPES", columns);
            }
            rows.commit();
        }
        const std::shared_ptr<pcasp::TPCASP> engine = db.engine("RO", QString::number(rule.year));
        const Outcome outcome = runBoth(test, *engine);
        EXPECT_EQ(differences(outcome.reference, outcome.ours), QStringList());

        // The program's own run, committed: each changed commitment written once, no other.
        const auto attachment = test.attachAccounting();
        // run commits on the attachment and returns its count, which is checked against the rows
        // flagged written; in this table that is 6.
        const int written =
            pcasp::FundebMarking::run(*attachment, pcasp::FundebMarking::statement(*engine));
        fb::Transaction transaction(*attachment);
        const Marks after = marks(transaction);
        const fb::ResultSet log =
            data::selectIn(transaction, "SELECT PKEMP, OLD_TIPO, NEW_TIPO FROM TYPE_LOG");
        // operator[] makes a commitment that was never updated read 0 writes.
        std::map<int, int> writes;
        for (std::size_t i = 0; i < log.rows.size(); ++i)
            ++writes[int(log.value(i, "PKEMP").toInteger().value_or(0))];
        int key = 0;
        int expectedWrites = 0;
        for (const AwkwardRow& row : kAwkward) {
            ++key;
            EXPECT_EQ(after.at(key), QLatin1String(row.expected)) << row.what;
            EXPECT_EQ(writes[key], row.written ? 1 : 0) << row.what;
            expectedWrites += row.written;
        }
        EXPECT_EQ(written, expectedWrites);
    }
}
