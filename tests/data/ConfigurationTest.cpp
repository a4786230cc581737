/*
 * Checks how VORN.INI is found and read, and how path-kind letters resolve to server paths
 * ("host:path") or share paths. It also covers where the per-user copy of the ini goes under
 * terminal services, creating the RTM folder, testing database files, keeping the ini read once
 * per Configuration and its copies, and the connection timeout read from CONFIG.INI. Each
 * Configuration is built from the executable path, an application-data folder, a third string and
 * a path style.
 */
#include "data/Configuration.h"
#include "data/IniFile.h"
#include "data/error/Errors.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestInstallation.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace qarvel::data;

namespace {

// The settings are read and returned while the temporary folder still exists.
VornSettings settingsFrom(const QByteArray& ini) {
    qarvel::test::TempDir dir;
    QFile file(dir.file("VORN.INI"));
    file.open(QIODevice::WriteOnly);
    file.write(ini);
    file.close();
    return VornSettings::read(IniFile(dir.file("VORN.INI")));
}

// A Windows server installation: the data path is on the server's own drive, and workstations
// reach the installation through a UNC share.
const QByteArray kServer = "[VORN]\nAno=2023\nServidor=srv\nCaminho_Base_Dados=C:\\VORN_8\\\n"
                           "Diretorio_Servidor=\\\\srv\\VORN_8\\\n";

} // namespace

TEST(PathKinds, ServerInstallationOnWindows) {
    const VornSettings s = settingsFrom(kServer);
    // B and TB are "server:path" forms under ARQ<year> and TABDEF. D, TD, AP and RTM are under the
    // share. The kind is matched in any letter case ("rtm"), and an unknown kind gives an empty
    // path.
    const struct {
        const char* kind;
        const char* path;
    } cases[] = {{"B", "srv:C:\\VORN_8\\ARQ2023\\"},  {"TB", "srv:C:\\VORN_8\\TABDEF\\"},
                 {"D", "\\\\srv\\VORN_8\\ARQ2023\\"}, {"TD", "\\\\srv\\VORN_8\\TABDEF\\"},
                 {"AP", "\\\\srv\\VORN_8\\"},         {"RTM", "\\\\srv\\VORN_8\\RTM\\"},
                 {"rtm", "\\\\srv\\VORN_8\\RTM\\"},   {"X", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(resolvePathKind(s, c.kind, u'\\').path, QString::fromLatin1(c.path)) << c.kind;
}

TEST(PathKinds, LinuxServerUsesSlashOnServerPathsOnly) {
    const VornSettings s = settingsFrom("[VORN]\nAno=2023\nServidor=srv\nSO_Servidor=LINUX\n"
                                        "Caminho_Base_Dados=/opt/VORN_8/\n"
                                        "Diretorio_Servidor=\\\\srv\\VORN_8\\\n");
    // With LINUX, only the server-side kinds B and TB switch to "/". The share paths keep "\".
    EXPECT_EQ(resolvePathKind(s, "B", u'\\').path, "srv:/opt/VORN_8/ARQ2023/");
    EXPECT_EQ(resolvePathKind(s, "TB", u'\\').path, "srv:/opt/VORN_8/TABDEF/");
    EXPECT_EQ(resolvePathKind(s, "D", u'\\').path, "\\\\srv\\VORN_8\\ARQ2023\\");
    EXPECT_EQ(resolvePathKind(s, "TD", u'\\').path, "\\\\srv\\VORN_8\\TABDEF\\");
    EXPECT_EQ(resolvePathKind(s, "RTM", u'\\').path, "\\\\srv\\VORN_8\\RTM\\");
    // The "linux" spelling is not LINUX: the server separator stays "\".
    EXPECT_EQ(
        resolvePathKind(settingsFrom("[VORN]\nServidor=s\nSO_Servidor=linux\n"), "B", u'\\').path,
        "s:ARQ\\");
}

// This case uses a data path that ends in "ARQ\" under a mixed-case folder.
TEST(PathKinds, ChartOfAccountsFolderDefaults) {
    // Derived from Caminho_Base_Dados cut after the marker.
    EXPECT_EQ(resolvePathKind(
                  settingsFrom("[VORN]\nServidor=srv\nCaminho_Base_Dados=C:\\Vorn_8\\ARQ\\\n"),
                  "TB", u'\\')
                  .path,
              "srv:C:\\VORN_8\\TABDEF\\");
    // An explicit folder ending with the separator gets no second one.
    EXPECT_EQ(resolvePathKind(settingsFrom("[VORN]\nServidor=srv\nServidorTABDEF=pc\n"
                                           "Caminho_Base_Dados_TABDEF=D:\\DADOS\\\n"),
                              "TB", u'\\')
                  .path,
              "pc:D:\\DADOS\\TABDEF\\");
    // A path holding the marker comes back upper-cased and cut, with no trailing separator. A path
    // without the marker is returned unchanged.
    EXPECT_EQ(cutAfterMarker("C:\\Vorn_8\\ARQ\\"), "C:\\VORN_8");
    EXPECT_EQ(cutAfterMarker("D:\\DADOS\\"), "D:\\DADOS\\");
}

TEST(PathKinds, LocalInstallationAndMissingYear) {
    const VornSettings s = settingsFrom("[VORN]\nAno=2023\nCaminho_Base_Dados=C:\\VORN_8\\\n");
    // With no Servidor there is no host prefix, so each server kind equals its share kind.
    EXPECT_EQ(resolvePathKind(s, "B", u'\\').path, resolvePathKind(s, "D", u'\\').path);
    EXPECT_EQ(resolvePathKind(s, "TB", u'\\').path, resolvePathKind(s, "TD", u'\\').path);
    EXPECT_EQ(resolvePathKind(s, "TB", u'\\').path, "C:\\VORN_8\\TABDEF\\");
    EXPECT_EQ(resolvePathKind(s, "AP", u'\\').path, "C:\\VORN_8\\");
    const VornSettings noYear = settingsFrom("[VORN]\nCaminho_Base_Dados=C:\\VORN_8\\\n");
    // With no Ano, the data folder is a bare "ARQ" with no year.
    EXPECT_EQ(resolvePathKind(noYear, "B", u'\\').path, "C:\\VORN_8\\ARQ\\");
}

TEST(Configuration, FindsVornIniBesideTheExecutableInAnyLetterCase) {
    qarvel::test::TempDir dir;
    QFile file(dir.file("vorn.ini"));
    file.open(QIODevice::WriteOnly);
    file.write("[VORN]\nAno=2031\n");
    file.close();
    // With no application-data folder, the ini is looked up in the executable's folder. The
    // returned folder ends with a separator, as the test paths do.
    const Configuration configuration({dir.file("qarvel"), QString(), QString(), PathStyle::Posix});
    EXPECT_EQ(configuration.RETORNA_PASTA_INI("VORN.INI"), dir.path());
    EXPECT_EQ(configuration.readVornSettings().ano, "2031");
    // CONFIG.INI is placed beside the executable even though it does not exist yet.
    EXPECT_EQ(configuration.configIniPath(), dir.file("CONFIG.INI"));
}

TEST(Configuration, TerminalServicesUsesAPerUserCopyNeverOverwritten) {
    qarvel::test::TempDir exe;
    qarvel::test::TempDir appData;
    QFile shared(exe.file("VORN.INI"));
    shared.open(QIODevice::WriteOnly);
    // The value is still recognised with the spaces around "S".
    shared.write("[VORN]\nTERMINAL_SERVICES= S \nAno=2023\n");
    shared.close();
    const QString userFolder = appData.path() + "Korvante/VORN_8/";
    const Configuration configuration(
        {exe.file("qarvel"), appData.path().chopped(1), QString(), PathStyle::Posix});

    EXPECT_EQ(configuration.RETORNA_PASTA_INI("VORN.INI"), userFolder);
    // The first run copies the shared ini into the per-user folder.
    EXPECT_TRUE(QFile::exists(userFolder + "VORN.INI"));

    QFile copy(userFolder + "VORN.INI");
    copy.open(QIODevice::WriteOnly | QIODevice::Truncate);
    copy.write("[VORN]\nAno=2024\n");
    copy.close();
    // The next run reads the per-user copy, not the shared file copied again.
    const Configuration nextRun(
        {exe.file("qarvel"), appData.path().chopped(1), QString(), PathStyle::Posix});
    EXPECT_EQ(nextRun.readVornSettings().ano, "2024");

    // Without an application-data folder there is nowhere to copy to, so the shared file is used.
    const Configuration noAppData({exe.file("qarvel"), QString(), QString(), PathStyle::Posix});
    EXPECT_EQ(noAppData.RETORNA_PASTA_INI("VORN.INI"), exe.path());
}

TEST(Configuration, TerminalServicesFallsBackWhenTheCopyFails) {
    qarvel::test::TempDir exe;
    QFile shared(exe.file("VORN.INI"));
    shared.open(QIODevice::WriteOnly);
    shared.write("[VORN]\nTERMINAL_SERVICES=S\n");
    shared.close();
    // APPDATA names a file, so the per-user folder cannot be created.
    QFile blocker(exe.file("blocker"));
    blocker.open(QIODevice::WriteOnly);
    blocker.close();
    const Configuration configuration(
        {exe.file("qarvel"), exe.file("blocker"), QString(), PathStyle::Posix});
    EXPECT_EQ(configuration.RETORNA_PASTA_INI("VORN.INI"), exe.path());
}

TEST(Configuration, CreatesTheTemplateFolderOrSaysWhyNot) {
    qarvel::test::TempDir dir;
    QFile ini(dir.file("VORN.INI"));
    ini.open(QIODevice::WriteOnly);
    ini.write(("[VORN]\nSO_Servidor=LINUX\nCaminho_Base_Dados=" + dir.path() + "\n").toUtf8());
    ini.close();
    const Configuration configuration({dir.file("qarvel"), QString(), QString(), PathStyle::Posix});
    // The RTM folder is created under Caminho_Base_Dados when it is missing. The returned path
    // ends with "/".
    EXPECT_EQ(configuration.RETORNA_CAMINHO("RTM"), dir.path() + "RTM/");
    EXPECT_TRUE(QDir(dir.path() + "RTM").exists());

    ini.open(QIODevice::WriteOnly | QIODevice::Truncate);
    ini.write(
        ("[VORN]\nSO_Servidor=LINUX\nCaminho_Base_Dados=" + dir.path() + "missing/\n").toUtf8());
    ini.close();
    const Configuration missingParent({dir.file("qarvel"), QString(), QString(), PathStyle::Posix});
    try {
        missingParent.RETORNA_CAMINHO("RTM");
        FAIL() << "folder created under a missing parent";
    } catch (const AppError& error) {
        EXPECT_EQ(error.text(), QString::fromUtf8("Não é possível criar o diretório: ") +
                                    dir.path() + "missing/RTM/");
    }
}

TEST(Configuration, TestaBaseOpensOnlyRealDatabases) {
    qarvel::test::TestInstallation test;
    const Configuration& configuration = test.configuration();
    // Only a file that exists and opens as a database with the account counts. A missing year and
    // a file of text both give false.
    EXPECT_TRUE(configuration.TESTA_BASE("VORN2023.FDB", "D", test.account()));
    EXPECT_TRUE(configuration.TESTA_BASE("TCE_PCASP.FDB", "TD", test.account()));
    EXPECT_FALSE(configuration.TESTA_BASE("VORN1999.FDB", "D", test.account()));
    QFile notADatabase(test.root() + "ARQ2023/JUNK.FDB");
    notADatabase.open(QIODevice::WriteOnly);
    notADatabase.write("this is not a database");
    notADatabase.close();
    EXPECT_FALSE(configuration.TESTA_BASE("JUNK.FDB", "D", test.account()));
}

TEST(Configuration, ReadsVornIniOnceForTheRunAndItsCopies) {
    qarvel::test::TempDir dir;
    QFile ini(dir.file("VORN.INI"));
    ini.open(QIODevice::WriteOnly);
    ini.write("[VORN]\nAno=2023\nSO_Servidor=LINUX\nCaminho_Base_Dados=/srv/a/\n");
    ini.close();
    const Configuration configuration({dir.file("qarvel"), QString(), QString(), PathStyle::Posix});
    // This call resolves paths from the ini as it was before the rewrite below.
    EXPECT_EQ(configuration.RETORNA_CAMINHO("B"), "/srv/a/ARQ2023/");
    ini.open(QIODevice::WriteOnly | QIODevice::Truncate);
    ini.write("[VORN]\nAno=2024\nSO_Servidor=LINUX\nCaminho_Base_Dados=/srv/b/\n");
    ini.close();
    // The copy shares the ini read by the original. Neither one sees the rewritten file, but a new
    // Configuration reads it again.
    const Configuration copy = configuration;
    for (const Configuration* c : {&configuration, &copy}) {
        EXPECT_EQ(c->RETORNA_CAMINHO("B"), "/srv/a/ARQ2023/");
        EXPECT_EQ(c->readVornIni().readString("VORN", "Ano"), "2023");
    }
    const Configuration nextRun({dir.file("qarvel"), QString(), QString(), PathStyle::Posix});
    EXPECT_EQ(nextRun.RETORNA_CAMINHO("B"), "/srv/b/ARQ2024/");
}

TEST(Configuration, ConnectionTimeoutComesFromConfigIni) {
    qarvel::test::TempDir dir;
    const struct {
        const char* ini;
        int seconds;
    } cases[] = {{nullptr, 15},
                 {"[QARVEL]\nTEMPOCONEXAO=4\n", 4},
                 {"[qarvel]\ntempoconexao = 120\n", 120},
                 {"[QARVEL]\nTEMPOCONEXAO=0\n", 15},
                 {"[QARVEL]\nTEMPOCONEXAO=-3\n", 15},
                 {"[QARVEL]\nTEMPOCONEXAO=dez\n", 15}};
    for (const auto& c : cases) {
        // Removing the file before each case stops the previous case's file from being read.
        QFile::remove(dir.file("CONFIG.INI"));
        if (c.ini) {
            // The QFile is closed at the end of this block, so its bytes are written before the
            // Configuration reads them.
            QFile config(dir.file("CONFIG.INI"));
            config.open(QIODevice::WriteOnly);
            config.write(c.ini);
        }
        const Configuration configuration(
            {dir.file("qarvel"), QString(), QString(), PathStyle::Posix});
        EXPECT_EQ(configuration.connectTimeoutSeconds(), c.seconds) << (c.ini ? c.ini : "none");
    }
}
