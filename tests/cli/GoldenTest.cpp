#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "data/ConnectionParams.h"
#include "fixture/DemoGenerator.h"
#include "tests/support/TestInstallation.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace qarvel;

namespace {

// Each annex's filled pages on the small demo database, against a reference checked by hand.
// QARVEL_UPDATE_GOLDEN=1 rewrites the references instead of comparing.
void checkGolden(const QString& command, int month, const QString& reference) {
    test::TestInstallation test(2023);
    {
        fb::Attachment attachment(
            data::conexaoParams(test.installation().accountingDatabase(), test.account()));
        fixture::DemoGenerator(2023, fixture::DemoScale::small()).populate(attachment);
    }
    const QString dump = test.root() + "dump.txt";
    cli::CliOptions options;
    ASSERT_FALSE(cli::parseOptions({"--pasta", test.root(), "--mes", QString::number(month),
                                    "--hoje", "14/12/2026", "--texto", dump, command},
                                   options));
    QString messages;
    QTextStream log(&messages);
    ASSERT_EQ(cli::CliSession(options, log).run(), cli::Success) << messages;

    QFile produced(dump);
    ASSERT_TRUE(produced.open(QIODevice::ReadOnly));
    const QByteArray actual = produced.readAll();
    const QString path = QStringLiteral(QARVEL_GOLDEN_DIR "/") + reference;
    if (qEnvironmentVariableIsSet("QARVEL_UPDATE_GOLDEN")) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(actual);
        return;
    }
    QFile expected(path);
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly)) << "missing reference " << path;
    EXPECT_TRUE(actual == expected.readAll())
        << "the pages of " << command << " differ from " << path
        << "; after checking the new pages by hand, regenerate with:\n"
           "  QARVEL_UPDATE_GOLDEN=1 ctest --test-dir build -R Golden";
}

} // namespace

TEST(Golden, Annex05OfMarch) {
    checkGolden("CheckBox5", 3, "anexo05_03.txt");
}
