/*
 * Checks writeOutputFile, which returns no value on success and a reason text on failure: a
 * regular file is replaced whole, while a named pipe or a device node is written in place and
 * keeps its type. fileType reads the type bits through stat and gives 0 when stat fails.
 */
#include "data/files/OutputFile.h"
#include "tests/support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <thread>

using qarvel::files::writeOutputFile;

namespace {

mode_t fileType(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(OutputFile, ARegularFileIsReplacedWhole) {
    qarvel::test::TempDir dir;
    QFile old(dir.file("anexo.csv"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("conteúdo antigo, mais longo que o novo");
    old.close();
    EXPECT_FALSE(writeOutputFile(dir.file("anexo.csv"), "novo"));
    EXPECT_EQ(readAll(dir.file("anexo.csv")), "novo");
    EXPECT_FALSE(writeOutputFile(dir.file("criado.csv"), "criado"));
    EXPECT_EQ(readAll(dir.file("criado.csv")), "criado");
    // Hidden files are listed too, so a leftover temporary file would show here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"anexo.csv", "criado.csv"}))
        << "no temporary file is left behind";
}

TEST(OutputFile, APipeIsWrittenInPlaceAndStaysAPipe) {
    qarvel::test::TempDir dir;
    const QString pipe = dir.file("saida");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QByteArray received;
    // Opening a FIFO for writing blocks until a reader opens it, so the reader thread must be
    // running before the write.
    std::thread reader([&] { received = readAll(pipe); });
    const std::optional<QString> failure = writeOutputFile(pipe, "linha 1\r\nlinha 2\r\n");
    reader.join();
    // The message dereferences failure only when the check fails, which is when it holds a reason.
    EXPECT_FALSE(failure) << failure->toStdString();
    EXPECT_EQ(received, "linha 1\r\nlinha 2\r\n");
    EXPECT_EQ(fileType(pipe), mode_t(S_IFIFO));
}

TEST(OutputFile, ADeviceIsWrittenInPlaceAndNeverReplaced) {
    qarvel::test::TempDir dir;
    // A null device of the test's own, so a fault can never replace the system's.
    const QString null = dir.file("null");
    // Making a device node needs privileges the test may lack, so it is skipped rather than
    // failed.
    if (::mknod(QFile::encodeName(null).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "device nodes cannot be made here";
    EXPECT_FALSE(writeOutputFile(null, "descartado"));
    EXPECT_EQ(fileType(null), mode_t(S_IFCHR));
    // QDir::System is needed for device nodes to be listed; the node must be the only entry, so
    // nothing was created beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
              QStringList{"null"});

    // A device that refuses the bytes is a failure with the system's reason.
    const QString full = dir.file("full");
    ASSERT_EQ(::mknod(QFile::encodeName(full).constData(), S_IFCHR | 0666, makedev(1, 7)), 0);
    const std::optional<QString> failure = writeOutputFile(full, "sem espaço");
    ASSERT_TRUE(failure);
    EXPECT_FALSE(failure->isEmpty());
    EXPECT_EQ(fileType(full), mode_t(S_IFCHR));
}

TEST(OutputFile, AMissingFolderOrAFolderInThePlaceIsAFailure) {
    qarvel::test::TempDir dir;
    EXPECT_TRUE(writeOutputFile(dir.file("falta/anexo.pdf"), "x"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("pasta"));
    EXPECT_TRUE(writeOutputFile(dir.file("pasta"), "x"));
    // The failed write left the folder a folder.
    EXPECT_TRUE(QFileInfo(dir.file("pasta")).isDir());
}
