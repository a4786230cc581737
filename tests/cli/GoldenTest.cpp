#include "annexes/CommandTable.h"
#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "data/ConnectionParams.h"
#include "fixture/DemoGenerator.h"
#include "fixture/DemoTypedRegisters.h"
#include "tests/support/TestInstallation.h"

#include <QFile>

#include <gtest/gtest.h>
#include <ostream>

using namespace qarvel;

namespace {

// One golden case: a command run from the command line on the small demo year 2023.
struct GoldenCase {
    const char* command; // check box
    int month;
    const char* entity; // "" for all
    const char* group;  // link group; "" for none
};

// Adding an annex adds its line here; its reference is written by the command the failure
// prints and checked by hand before it is committed.
const GoldenCase kCases[] = {
    {"CheckBox1", 3, "", ""},      // consolidated under UG 0
    {"CheckBox1", 1, "1", ""},     // one entity, January's blank opening columns
    {"CheckBox2", 3, "", ""},      // zero balances left out: the command line answers No
    {"CheckBox4", 3, "", ""},      // the city as title
    {"CheckBox4", 1, "", "002"},   // a link group, January from the 2nd
    {"CheckBox5", 3, "", ""},      // Annex 05
    {"CheckBox23", 12, "", ""},    // Annex 08
    {"CheckBox8", 12, "", ""},     // Annex 09
    {"CheckBox17", 12, "2", ""},   // Annex 17, the chamber
    {"CheckBox19", 12, "", "004"}, // Annex 19, the pension fund's link group
    {"CheckBox20", 12, "", ""},    // Annex 20
    // IN 022/2007: revenue base, FUNDEB revenue, paid expenses
    {"CheckBox45", 3, "", ""},   // education 01
    {"CheckBox57", 3, "1", ""},  // health 12
    {"CheckBox51", 3, "", ""},   // education 07
    {"CheckBox63", 12, "", ""},  // education 11A
    {"CheckBox64", 12, "", ""},  // education 11B
    {"CheckBox65", 12, "", ""},  // education 11C
    {"CheckBox46", 3, "", ""},   // education 02
    {"CheckBox26", 3, "1", ""},  // education 03A
    {"CheckBox52", 3, "", ""},   // education 08
    {"CheckBox53", 3, "", ""},   // education 09
    {"CheckBox25", 3, "", ""},   // health 13A
    {"CheckBox48", 3, "", ""},   // education 04
    {"CheckBox49", 3, "", ""},   // education 05
    {"CheckBox54", 3, "", ""},   // education 10
    {"CheckBox27", 3, "", ""},   // education 10A
    {"CheckBox59", 3, "", ""},   // health 14
    {"CheckBox60", 2, "", ""},   // health 15
    {"CheckBox70", 3, "", ""},   // Annex 12
    {"CheckBox14D", 3, "", ""},  // Annex 14
    {"CheckBox15", 12, "1", ""}, // Annex 15, the city hall
    {"CheckBox16", 12, "", ""},  // Annex 16
    {"CheckBox7", 3, "", ""},    // Annex 26
    {"CheckBox11", 3, "2", ""},  // Annex 27, the chamber
    // December's annexes
    {"CheckBox10", 12, "", ""},  // 10A
    {"CheckBox9", 12, "", ""},   // 10B
    {"CheckBox13", 12, "", ""},  // 13
    {"CheckBox18", 12, "", ""},  // 18: the command line answers No
    {"CheckBox18A", 12, "", ""}, // 18A
    {"CheckBox22", 12, "", ""},  // 22
    {"CheckBox12", 12, "", ""},  // 23
    {"CheckBox21", 12, "", ""},  // 25
    {"CheckBox24", 12, "", ""},  // 38
    // IN 022/2007 restos a pagar inscribed
    {"CheckBox50", 12, "", ""},    // education 06
    {"CheckBox56", 12, "", "002"}, // education 11, the education link group
    {"CheckBox61", 12, "", ""},    // health 16
    // registers typed in QARVEL
    {"CheckBox6", 3, "", ""},    // Annex 06, the typed contracts' file
    {"CkVereadores", 3, "", ""}, // Annex 21, the councillors' register
    {"CheckBox14", 12, "", ""},  // Annex 24, the typed securities' file
    // managerial reports, named by their check box: they are not published
    {"CheckBox66", 3, "", ""},     // application rates, three months
    {"CheckBox67", 12, "", ""},    // execution by body
    {"CheckBox68", 12, "", "002"}, // execution by function, titled by a link group
    {"CheckBox69", 3, "", ""},     // execution by programme
};

// "05_IN13_03", with "_e<entity>" and "_g<group>" when the case selects them; the check box
// names a command without publication code.
QString referenceName(const GoldenCase& c) {
    const annexes::Command* command = annexes::findCommand(QString::fromLatin1(c.command));
    QString name =
        (command->publicationCode.isEmpty() ? command->checkBox : command->publicationCode) +
        QStringLiteral("_%1").arg(c.month, 2, 10, QLatin1Char('0'));
    if (*c.entity)
        name += QStringLiteral("_e") + QString::fromLatin1(c.entity);
    if (*c.group)
        name += QStringLiteral("_g") + QString::fromLatin1(c.group);
    return name + QStringLiteral(".txt");
}

// Names the case in failures instead of dumping its bytes.
void PrintTo(const GoldenCase& c, std::ostream* out) {
    *out << referenceName(c).toStdString();
}

class Golden : public testing::TestWithParam<GoldenCase> {};

// The filled pages and the statements run, on the small demo database, against a reference
// checked by hand. QARVEL_UPDATE_GOLDEN=1 rewrites the references instead of comparing.
TEST_P(Golden, PagesAndStatementsMatchTheReference) {
    const GoldenCase& c = GetParam();
    test::TestInstallation test(2023);
    {
        fb::Attachment attachment(
            data::conexaoParams(test.installation().accountingDatabase(), test.account()));
        fixture::DemoGenerator(2023, fixture::DemoScale::small()).populate(attachment);
    }
    fixture::writeDemoRegisterFiles(test.installation(), fixture::DemoScale::small());
    const QString dump = test.root() + "dump.txt";
    QStringList arguments{"--pasta", test.root(),  "--mes",   QString::number(c.month),
                          "--hoje",  "14/12/2026", "--texto", dump};
    if (*c.entity)
        arguments << "--entidade" << c.entity;
    if (*c.group)
        arguments << "--grupo" << c.group;
    cli::CliOptions options;
    ASSERT_FALSE(cli::parseOptions(arguments << c.command, options));
    QString messages;
    QTextStream log(&messages);
    ASSERT_EQ(cli::CliSession(options, log).run(), cli::Success) << messages;

    QFile produced(dump);
    ASSERT_TRUE(produced.open(QIODevice::ReadOnly));
    const QByteArray actual = produced.readAll();
    const QString path = QStringLiteral(QARVEL_GOLDEN_DIR "/") + referenceName(c);
    if (qEnvironmentVariableIsSet("QARVEL_UPDATE_GOLDEN")) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(actual);
        return;
    }
    QFile expected(path);
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly)) << "missing reference " << path;
    EXPECT_TRUE(actual == expected.readAll())
        << "the pages of " << c.command << " differ from " << path
        << "; after checking the new pages by hand, regenerate with:\n"
           "  QARVEL_UPDATE_GOLDEN=1 ctest --test-dir build -R Golden";
}

std::string caseName(const testing::TestParamInfo<GoldenCase>& info) {
    return referenceName(info.param).chopped(4).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Annexes, Golden, testing::ValuesIn(kCases), caseName);

} // namespace
