/*
 * Tests loadAnalyticsSection against an INI file on disk. Each case writes a starting file, or
 * none, into a temporary directory and loads the section with the entity's city and state. It then
 * compares the bytes left on disk, the comma-joined location and the first-open flag. The second
 * test makes the file unreadable and checks that it is neither changed nor read.
 */
#include "analytics/AnalyticsSection.h"
#include "tests/support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <optional>

using namespace qarvel;

namespace {

QByteArray readFile(const QString& path) {
    QFile file(path);
    // The text "<missing>" stands for a file that is absent or cannot be opened, so the no-file
    // case can require that the file was never created.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The accounting product's own settings, with the quirks a hand-kept file has: comments,
// blanks around "=", a Windows-1252 letter, a key without a value.
const QByteArray kVorn = "; VORN 8\r\n"
                         "[VORN]\r\n"
                         "Ano = 2023\r\n"
                         "Servidor=srv\r\n"
                         "Caminho_Base_Dados=C:\\VORN_8\\\r\n"
                         "\r\n"
                         "[USUARIOS]\r\n"
                         "Ultimo=Jo\xE3o\r\n"
                         "Vazio=\r\n";

} // namespace

TEST(AnalyticsSection, SettlesTheSectionKeepingTheRestOfTheFile) {
    struct Case {
        const char* name;
        std::optional<QByteArray> before; // no file at all when empty
        QString entityCity;
        QString entityState;
        QByteArray after;
        QString location;
        bool firstOpen;
    };
    // Taken together, the cases set these rules. Missing keys go at the end of the existing
    // section, before the next one. Section and key names match whatever their case. New lines use
    // the file's own line ending. The country defaults to Brasil, but an empty value already in
    // the file stays empty. A city already in the file wins over the entity's. The result is a
    // first open when the section was absent or its flag is exactly S, and a newly written section
    // records N.
    const Case cases[] = {
        {"first run", kVorn, "", "",
         kVorn + "\r\n[analytics]\r\ncidade=\r\nestado=\r\npais=Brasil\r\nfirst_open=N\r\n",
         ",,Brasil", true},
        {"first run with the entity's place", kVorn, "Porto Velho", "RO",
         kVorn + "\r\n[analytics]\r\ncidade=Porto "
                 "Velho\r\nestado=RO\r\npais=Brasil\r\nfirst_open=N\r\n",
         "Porto Velho,RO,Brasil", true},
        {"line feeds only", QByteArray("[VORN]\nAno=2023\n"), "", "",
         "[VORN]\nAno=2023\n\n[analytics]\ncidade=\nestado=\npais=Brasil\nfirst_open=N\n",
         ",,Brasil", true},
        {"a section kept by hand, in the middle",
         "[VORN]\r\nAno=2023\r\n[Analytics]\r\nPAIS = Argentina\r\nfirst_open=S\r\n[FIM]\r\n"
         "Ultimo=Jo\xE3o\r\n",
         QString::fromUtf8("Ji-Paraná"), "RO",
         "[VORN]\r\nAno=2023\r\n[Analytics]\r\nPAIS = Argentina\r\nfirst_open=S\r\n"
         "cidade=Ji-Paran\xE1\r\nestado=RO\r\n[FIM]\r\nUltimo=Jo\xE3o\r\n",
         QString::fromUtf8("Ji-Paraná,RO,Argentina"), true},
        {"later runs",
         "[analytics]\r\ncidade=Ariquemes\r\nestado=RO\r\npais=Brasil\r\nfirst_open=N",
         "Porto Velho", "",
         "[analytics]\r\ncidade=Ariquemes\r\nestado=RO\r\npais=Brasil\r\nfirst_open=N",
         "Ariquemes,RO,Brasil", false},
        {"first_open other than S",
         "[analytics]\r\ncidade=\r\nestado=\r\npais=\r\nfirst_open=s\r\n", "", "",
         "[analytics]\r\ncidade=\r\nestado=\r\npais=\r\nfirst_open=s\r\n", ",,", false},
        {"no file", std::nullopt, "Porto Velho", "RO", "<missing>", "Porto Velho,RO,Brasil", true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A new temporary directory for each case, so no file is left over from the previous case.
        const qarvel::test::TempDir dir;
        const QString path = dir.file("Vorn.ini");
        if (test.before)
            writeFile(path, *test.before);
        const analytics::AnalyticsSection section =
            analytics::loadAnalyticsSection(path, test.entityCity, test.entityState);
        EXPECT_EQ(readFile(path), test.after);
        EXPECT_EQ(section.location(), test.location);
        EXPECT_EQ(section.firstOpen, test.firstOpen);
    }
}

TEST(AnalyticsSection, AFileThatCannotBeReadIsNeverWritten) {
    const qarvel::test::TempDir dir;
    const QString path = dir.file("Vorn.ini");
    writeFile(path, kVorn);
    // Makes the file write-only for its owner, so an ordinary user cannot open it for reading.
    // When the open still succeeds, the case cannot be set up and the test is skipped.
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    if (QFile file(path); file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "this user reads files whatever their permissions";

    const analytics::AnalyticsSection section =
        analytics::loadAnalyticsSection(path, "Porto Velho", "RO");
    // Read permission is restored before the comparison so that readFile can see the bytes.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(readFile(path), kVorn);
    // An unreadable file yields an empty city, state and country: neither the entity's place nor
    // the default country is used. It still counts as a first open.
    EXPECT_EQ(section.location(), ",,");
    EXPECT_TRUE(section.firstOpen);
}
