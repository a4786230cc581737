/*
 * Builds, for each test, a throwaway year-2023 installation in a temporary folder, with its INI
 * file, an accounting database and a Tdm data module over them, and offers small whole-file read
 * and write helpers. The order in SetUp matters: the installation must exist before its INI and
 * database are written, and the Configuration before the Tdm built from it.
 */
#pragma once

#include "data/Configuration.h"
#include "data/ScriptedInteraction.h"
#include "data/ServiceAccount.h"
#include "data/Tdm.h"
#include "fixture/FixtureDatabase.h"
#include "fixture/Installation.h"
#include "tests/support/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace qarvel::data::test {

// A fresh installation with its accounting database (the chart-of-accounts one is not needed
// here) and the main data module over it.
class InstallationTest : public ::testing::Test {
protected:
    void SetUp() override {
        installation =
            std::make_unique<fixture::Installation>(fixture::Installation::at(dir.path(), 2023));
        ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("ARQ2023"))));
        installation->writeVornIni();
        fixture::createAccountingDatabase(installation->accountingDatabase(), account);
        configuration = std::make_unique<Configuration>(installation->configuration());
        // The callback handed to Tdm always returns true.
        dm = std::make_unique<Tdm>(*configuration, account, ui, [] { return true; });
        dataFolder = configuration->RETORNA_CAMINHO(QStringLiteral("D"));
    }

    // ASSERT_TRUE inside this void helper ends only the helper on failure, not the calling test.
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static QByteArray readFile(const QString& path) {
        QFile file(path);
        // A file that cannot be opened reads as an empty array, so a missing file and an empty one
        // look alike here.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    qarvel::test::TempDir dir;
    ServiceAccount account = ServiceAccount::fromEnvironment();
    ScriptedInteraction ui;
    std::unique_ptr<fixture::Installation> installation;
    std::unique_ptr<Configuration> configuration;
    std::unique_ptr<Tdm> dm;
    QString dataFolder;
};

} // namespace qarvel::data::test
