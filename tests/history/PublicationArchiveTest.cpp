/*
 * Tests the archive kept under a history folder. add() stores an entry with its PDF bytes and
 * fills the entry's sha256 from those bytes. pdfPath() names where the PDF was written, and
 * entries() filters records by month and, optionally, by code. last() returns the latest record
 * matching a selection's code and entity. entry() builds records that differ only in code, entity
 * and the second of their time, so the order of the adds decides which record is last.
 */
#include "history/PublicationArchive.h"
#include "data/error/Errors.h"
#include "tests/support/TempDir.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace qarvel;

namespace {

// Every entry falls in month "03" of 2023 with one line and one total. The second argument orders
// their timestamps.
history::ArchiveEntry entry(const char* code, const char* entity, int second) {
    history::ArchiveEntry e;
    e.code = code;
    e.year = "2023";
    e.month = "03";
    e.entity = entity;
    e.when = QDateTime(QDate(2023, 4, 2), QTime(10, 0, second), Qt::UTC);
    e.lines = {"A | 1,00"};
    e.totals = {{"Pagamentos do mês", format::Money::fromCents(12345)}};
    return e;
}

} // namespace

TEST(PublicationArchive, KeepsEachPublicationWithItsPdfAndFindsTheLastOfASelection) {
    test::TempDir dir;
    const history::PublicationArchive archive(dir.file("HISTORICO"));
    // Three 05_IN13 records are added (entity "" at seconds 1 and 3, entity "2" at second 2), plus
    // one 17_IN13.
    for (const auto& [code, entity, second] :
         std::vector<std::tuple<const char*, const char*, int>>{
             {"05_IN13", "", 1}, {"05_IN13", "2", 2}, {"05_IN13", "", 3}, {"17_IN13", "", 4}}) {
        history::ArchiveEntry e = entry(code, entity, second);
        // Appending the second to the lines makes each stored record distinguishable, so last()
        // can be checked by its lines.
        e.lines << QString::number(second);
        archive.add(e, "%PDF-" + QByteArray::number(second));
        // add() writes the hex SHA-256 of the stored PDF bytes into e, which the loop then
        // compares against its own hash.
        EXPECT_EQ(e.sha256,
                  QString::fromLatin1(QCryptographicHash::hash("%PDF-" + QByteArray::number(second),
                                                               QCryptographicHash::Sha256)
                                          .toHex()));
        QFile pdf(archive.pdfPath(e));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        EXPECT_EQ(pdf.readAll(), "%PDF-" + QByteArray::number(second));
    }
    // Month "03" holds all four records, the 05_IN13 filter keeps three, and month "04" has none.
    EXPECT_EQ(archive.entries("03").size(), 4u);
    EXPECT_EQ(archive.entries("03", "05_IN13").size(), 3u);
    EXPECT_TRUE(archive.entries("04").empty());
    // For code 05_IN13 with entity "", the record from second 3 wins over the one from second 1.
    // The entity "2" record is not considered.
    const std::optional<history::ArchiveEntry> last = archive.last(entry("05_IN13", "", 0));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->lines, (QStringList{"A | 1,00", "3"}));
    EXPECT_EQ(last->totals.size(), 1u);
    // 12345 cents comes back as "123.45", so totals keep their exact value.
    EXPECT_EQ(last->totals[0].value.toCentsString(), "123.45");
    EXPECT_FALSE(archive.last(entry("05_IN13", "9", 0)));
    // A damaged record is left out, not taken for a publication.
    QFile damaged(QFileInfo(archive.pdfPath(*last)).absolutePath() + "/x.json");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("{ nao e json");
    damaged.close();
    EXPECT_EQ(archive.entries("03", "05_IN13").size(), 3u);
}

// A history folder that cannot be made (a file stands in its place): the archive says why and
// keeps no record.
TEST(PublicationArchive, AFolderThatCannotBeMadeIsAnErrorAndLeavesNoRecord) {
    test::TempDir dir;
    QFile blocker(dir.file("HISTORICO"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A plain file named HISTORICO blocks the folder, so add() throws AppError and entries() finds
    // nothing.
    const history::PublicationArchive archive(dir.file("HISTORICO"));
    history::ArchiveEntry e = entry("05_IN13", "", 1);
    EXPECT_THROW(archive.add(e, "%PDF"), data::AppError);
    EXPECT_TRUE(archive.entries("03").empty());
}
