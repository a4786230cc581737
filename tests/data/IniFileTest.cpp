/*
 * Checks IniFile on real files in a temporary folder: sections and keys in any letter case,
 * defaults for missing values, writes that change only the bytes of the touched key while keeping
 * line endings and the file's single-byte encoding, and a size limit beyond which a file is
 * neither read nor rewritten.
 */
#include "data/IniFile.h"
#include "data/error/Errors.h"
#include "tests/support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

using qarvel::data::AppError;
using qarvel::data::IniFile;

namespace {

QByteArray readBytes(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

} // namespace

TEST(IniFile, ReadsSectionsAndKeysInAnyLetterCase) {
    qarvel::test::TempDir dir;
    // The file mixes a value with trailing spaces, an empty one, a quoted one and a comment line,
    // each checked below.
    writeBytes(dir.file("VORN.INI"),
               "[vorn]\r\nAno = 2023 \r\nServidor=\r\nDLL=\"fbclient.dll\"\r\n"
               "; comment=ignored\r\n[Other]\r\nAno=1999\r\n");
    const IniFile ini(dir.file("VORN.INI"));
    EXPECT_EQ(ini.readString("VORN", "ano"), "2023");
    EXPECT_EQ(ini.readString("Vorn", "ANO"), "2023");
    // An empty value is still a value, so the default is not used.
    EXPECT_EQ(ini.readString("VORN", "Servidor", "default"), "");
    EXPECT_EQ(ini.readString("VORN", "Missing", "default"), "default");
    EXPECT_EQ(ini.readString("VORN", "DLL"), "fbclient.dll");
    EXPECT_EQ(ini.readString("OTHER", "ano"), "1999");
    EXPECT_EQ(ini.readInteger("VORN", "Ano", 0), 2023);
    // A value that is not a number gives the default.
    EXPECT_EQ(ini.readInteger("VORN", "DLL", 7), 7);
    EXPECT_FALSE(ini.valueExists("VORN", "comment"));
    // Keys come back in file order with the file's own spelling, whatever case the section is
    // asked in; the comment line is not a key.
    EXPECT_EQ(ini.sectionKeys("vorn"), (QStringList{"Ano", "Servidor", "DLL"}));
}

TEST(IniFile, MissingFileReadsDefaultsAndWritingCreatesIt) {
    qarvel::test::TempDir dir;
    IniFile ini(dir.file("new.ini"));
    EXPECT_FALSE(ini.exists());
    EXPECT_EQ(ini.readString("A", "b", "x"), "x");
    ini.writeString("QARVEL", "IMPCOPIAS", "2");
    // A second IniFile over the same path reads what the first wrote, so the write reached the
    // disk.
    EXPECT_EQ(IniFile(dir.file("new.ini")).readString("qarvel", "impcopias"), "2");
}

TEST(IniFile, WritingKeepsEveryOtherByte) {
    qarvel::test::TempDir dir;
    const QByteArray original = "; accounting product settings\r\n[VORN]\r\nAno=2023\r\n"
                                "Caminho_Base_Dados=C:\\VORN_8\\\r\n\r\n[analytics]\r\n"
                                "cid=abc\r\n[Last]\r\nx=1";
    writeBytes(dir.file("VORN.INI"), original);
    IniFile ini(dir.file("VORN.INI"));
    ini.writeString("ANALYTICS", "CID", "xyz");
    QByteArray expected = original;
    expected.replace("cid=abc", "cid=xyz");
    EXPECT_EQ(readBytes(dir.file("VORN.INI")), expected);

    ini.writeString("analytics", "first_open", "N");
    // A new key goes right after the last key of its section, with the file's CRLF ending, not at
    // the end of the file.
    expected.replace("cid=xyz\r\n", "cid=xyz\r\nfirst_open=N\r\n");
    EXPECT_EQ(readBytes(dir.file("VORN.INI")), expected);

    ini.writeString("New", "k", "v");
    // The file ended without a newline, so a new section first ends that last line, leaves one
    // blank line, and is itself written without a final newline.
    expected += "\r\n\r\n[New]\r\nk=v";
    EXPECT_EQ(readBytes(dir.file("VORN.INI")), expected);
}

TEST(IniFile, Windows1252FilesStayWindows1252) {
    qarvel::test::TempDir dir;
    const QByteArray original = "[VORN]\nCidade=S\xC3O PAULO\nX=1\n"; // "SÃO" in Windows-1252
    writeBytes(dir.file("a.ini"), original);
    IniFile ini(dir.file("a.ini"));
    EXPECT_EQ(ini.readString("VORN", "Cidade"), QString::fromUtf8("SÃO PAULO"));
    ini.writeString("VORN", "X", QString::fromUtf8("Ação"));
    EXPECT_EQ(readBytes(dir.file("a.ini")),
              QByteArray("[VORN]\nCidade=S\xC3O PAULO\nX=A\xE7\xE3o\n"));
}

TEST(IniFile, AFileOverTheLimitIsNeitherReadNorRewritten) {
    qarvel::test::TempDir dir;
    const QByteArray head = "[VORN]\r\nAno=2023\r\n";
    const struct {
        qint64 size;
        bool read;
    } cases[] = {{IniFile::kMaxBytes, true}, {IniFile::kMaxBytes + 1, false}};
    for (const auto& c : cases) {
        // Padding with ';' turns the rest into one comment line and makes the file exactly c.size
        // bytes: a file of exactly the limit is still read, one byte more is not.
        const QByteArray bytes = head + QByteArray(c.size - head.size(), ';');
        writeBytes(dir.file("VORN.INI"), bytes);
        IniFile ini(dir.file("VORN.INI"));
        EXPECT_TRUE(ini.exists());
        EXPECT_EQ(ini.readable(), c.read) << c.size;
        EXPECT_EQ(ini.tooLarge(), !c.read) << c.size;
        EXPECT_EQ(ini.readString("VORN", "Ano"), c.read ? "2023" : "") << c.size;
        if (c.read)
            continue;
        EXPECT_EQ(ini.unreadableReason(), QString::fromUtf8("tem 1,0 MB, mais que o limite de 1 MB "
                                                            "de um arquivo de configuração"));
        try {
            ini.writeString("analytics", "cid", "x");
            ADD_FAILURE() << "a file it could not read was rewritten";
        } catch (const AppError& error) {
            EXPECT_EQ(error.text(), "O arquivo " + dir.file("VORN.INI") +
                                        QString::fromUtf8(" tem 1,0 MB, mais que o limite de 1 MB "
                                                          "de um arquivo de configuração, e não "
                                                          "foi alterado."));
        }
        // The refused write left every byte of the file as it was.
        EXPECT_EQ(readBytes(dir.file("VORN.INI")), bytes);
    }
}
