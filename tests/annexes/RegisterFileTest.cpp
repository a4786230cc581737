/*
 * Tests RegisterFile, the reader and writer of register packets, through a councillors' dataset.
 * One test kills a save at each SaveStep through onSaveStep, and the main file and its backup must
 * still read whole. Others check that repeated saves keep the previous file as ".BAK". They also
 * check that hand-written UTF-8 or Windows-1252 packets, with or without a change log, load
 * through CouncillorsRegister and come back rewritten by confirm. A last test requires damaged
 * files to be refused with their path named and left byte for byte as they were, by
 * CouncillorsRegister and by TypedDataRegister alike. Helpers build an empty dataset with the
 * TDmCadastros fields and list its rows as "name monthly".
 */
#include "annexes/common/RegisterFile.h"
#include "annexes/common/TDmCadastros.h"
#include "annexes/in13/CouncillorsRegister.h"
#include "annexes/in13/TypedDataRegister.h"
#include "data/error/Errors.h"
#include "data/format/Windows1252.h"
#include "dataset/Dataset.h"
#include "tests/annexes/RegisterPackets.h"
#include "tests/support/DataModules.h"
#include "tests/support/TempDir.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>

using namespace qarvel;
using annexes::RegisterFile;
using test::CouncillorRow;

namespace {

// Tests that append rows call createDataSet first; load and open receive the dataset as returned
// here.
std::unique_ptr<dataset::Dataset> councillors() {
    auto rows = std::make_unique<dataset::Dataset>("CdsVereador");
    for (const dataset::FieldDef& def : annexes::TDmCadastros::vereadorFields())
        rows->addField(def);
    return rows;
}

QStringList names(dataset::Dataset& rows) {
    QStringList out;
    // Walks from first to eof, producing entries such as "ANTIGO 1.00".
    for (rows.first(); !rows.eof(); rows.next())
        out << rows.fieldByName("subNomeVereador").asString() + " " +
                   rows.fieldByName("subMensal").asString();
    return out;
}

// The names in a file, or "<ilegível>" when it does not read whole.
QStringList namesIn(const QString& path) {
    auto rows = councillors();
    // Any AppError from load collapses to a single marker, so a partly written file never equals
    // an expected list of names.
    try {
        RegisterFile(path).load(*rows);
    } catch (const data::AppError&) {
        return {"<ilegível>"};
    }
    return names(*rows);
}

} // namespace

// A save killed at any of its steps leaves the file old or new and whole, and the backup, when
// there is one, whole too.
TEST(RegisterFile, ASaveKilledAtAnyStepLeavesTheOldFileOrTheNewOne) {
    // Only a kill after Replaced leaves the new rows; any earlier kill must leave the old file
    // readable.
    const struct {
        RegisterFile::SaveStep step;
        QStringList file;
    } cases[] = {
        {RegisterFile::SaveStep::BackupWritten, {"ANTIGO 1.00"}},
        {RegisterFile::SaveStep::HalfWritten, {"ANTIGO 1.00"}},
        {RegisterFile::SaveStep::Written, {"ANTIGO 1.00"}},
        {RegisterFile::SaveStep::Replaced, {"NOVO 2.00", "OUTRO 3.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.step));
        // A fresh directory per case keeps one killed save's leftovers out of the next case.
        test::TempDir dir;
        const QString path = dir.file("VEREADOR_RO.XML");
        test::writeFile(path, test::councillorsPacket({{"2", "20230331", "20230331", "ANTIGO", "1",
                                                        "1.00", "0.00", "1.00"}})
                                  .toUtf8());
        auto rows = councillors();
        rows->createDataSet();
        for (const auto& [name, amount] :
             std::initializer_list<std::pair<const char*, const char*>>{{"NOVO", "2.00"},
                                                                        {"OUTRO", "3.00"}}) {
            rows->append();
            rows->fieldByName("subNomeVereador").setAsString(name);
            rows->fieldByName("subMensal").setAsString(amount);
            rows->post();
        }
        RegisterFile file(path);
        // Raising SIGKILL at the chosen step ends the process with no chance to clean up.
        file.onSaveStep = [step = c.step](RegisterFile::SaveStep reached) {
            if (reached == step)
                std::raise(SIGKILL);
        };
        // EXPECT_EXIT runs the save in a child process that the hook kills. The parent then reads
        // what the child left on disk.
        EXPECT_EXIT(file.save(*rows), testing::KilledBySignal(SIGKILL), "");
        EXPECT_EQ(namesIn(path), c.file);
        // A backup, when present, holds the old file; without one, the kill must have come before
        // Replaced.
        if (QFileInfo::exists(file.backupPath()))
            EXPECT_EQ(namesIn(file.backupPath()), QStringList{"ANTIGO 1.00"});
        else
            EXPECT_NE(c.step, RegisterFile::SaveStep::Replaced);
    }
}

TEST(RegisterFile, EverySaveKeepsThePreviousFileAsTheBackup) {
    test::TempDir dir;
    RegisterFile file(dir.file("VEREADOR_RO.XML"));
    auto rows = councillors();
    rows->createDataSet();
    for (const char* name : {"PRIMEIRO", "SEGUNDO", "TERCEIRO"}) {
        rows->append();
        rows->fieldByName("subNomeVereador").setAsString(name);
        rows->post();
        // Saving after each append leaves the main file with the third save's three rows and the
        // backup with the second save's two.
        file.save(*rows);
    }
    EXPECT_EQ(namesIn(file.path()).size(), 3);
    EXPECT_EQ(namesIn(file.backupPath()).size(), 2);
    EXPECT_TRUE(file.holds(*rows));
    // Only the file and its backup remain, with no other file left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              (QStringList{"VEREADOR_RO.XML", "VEREADOR_RO.XML.BAK"}));
}

// Packets written by hand or by other tools load: UTF-8 or Windows-1252, with the rows as
// they stand or with a change log of inserted, modified and deleted rows.
TEST(RegisterFile, HandWrittenPacketsLoad) {
    // MÁRCIA's row has no extra amount, so attribute omits subExtraordinario from it.
    const QString plain = test::councillorsPacket(
        {{"2", "20230331", "20230331", QString::fromUtf8("JOÃO DA CONCEIÇÃO"), "1", "1500.00",
          "0.00", "1500.00"},
         {"2", "20230228", "20230228", QString::fromUtf8("MÁRCIA"), "2", "10.00", "", "10.00"}});
    // The first row changed to 1750.00, a deleted row, and MÁRCIA inserted.
    const QString withLog = test::packet(
        test::councillorsFields(),
        test::councillorRow({"2", "20230331", "20230331", QString::fromUtf8("JOÃO DA CONCEIÇÃO"),
                             "1", "1500.00", "0.00", "1500.00"},
                            "1") +
            test::councillorRow(
                {"2", "20230331", "20230331", "APAGADO", "9", "99.00", "0.00", "99.00"}, "2") +
            "<ROW RowState=\"8\" subMensal=\"1750.00\"/>" +
            test::councillorRow({"2", "20230228", "20230228", QString::fromUtf8("MÁRCIA"), "2",
                                 "10.00", "", "10.00"},
                                "4"),
        " CHANGE_LOG=\"2 0 2 3 1 8 4 0 4\"");
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList rows;
    } cases[] = {
        {"UTF-8",
         plain.toUtf8(),
         {QString::fromUtf8("JOÃO DA CONCEIÇÃO 1500.00"), QString::fromUtf8("MÁRCIA 10.00")}},
        {"Windows-1252",
         format::encodeWindows1252(QString(plain).replace(
             "<?xml version=\"1.0\" standalone=\"yes\"?>",
             "<?xml version=\"1.0\" encoding=\"windows-1252\" standalone=\"yes\"?>")),
         {QString::fromUtf8("JOÃO DA CONCEIÇÃO 1500.00"), QString::fromUtf8("MÁRCIA 10.00")}},
        {"UTF-8 com registro de alterações",
         withLog.toUtf8(),
         {QString::fromUtf8("JOÃO DA CONCEIÇÃO 1750.00"), QString::fromUtf8("MÁRCIA 10.00")}},
        {"Windows-1252 com registro de alterações",
         format::encodeWindows1252(withLog),
         {QString::fromUtf8("JOÃO DA CONCEIÇÃO 1750.00"), QString::fromUtf8("MÁRCIA 10.00")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const QString path = dir.file("VEREADOR_RO.XML");
        test::writeFile(path, c.bytes);
        auto rows = councillors();
        annexes::CouncillorsRegister(path).open(*rows);
        EXPECT_EQ(names(*rows), c.rows);
        // Confirming writes it back in the register's own form, and it reads the same.
        annexes::CouncillorsRegister(path).confirm(*rows);
        // confirm writes the names without accents, so "JOÃO DA CONCEIÇÃO" reads back as "JOAO DA
        // CONCEICAO". The amount is taken as the last word of the loaded entry, for example
        // "1750.00".
        EXPECT_EQ(namesIn(path),
                  QStringList({QString::fromUtf8("JOAO DA CONCEICAO ") + c.rows[0].section(' ', -1),
                               QString::fromUtf8("MARCIA 10.00")}));
    }
}

// A damaged register file is named in the message and never replaced: not by the councillors'
// register, not by the typed data's creation or pre-fill.
TEST(RegisterFile, ADamagedFileIsNamedAndNeverOverwritten) {
    test::DataModules modules;
    modules.test.seedClient();
    modules.dm.Conexao.open();
    const QString folder = modules.test.configuration().RETORNA_CAMINHO("D");
    // An empty file, a truncated header, raw bytes that are not XML, and an XML document without a
    // packet.
    const QByteArray damaged[] = {"", "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>",
                                  "\x96\x02\x00\x00binary packet",
                                  "<?xml version=\"1.0\"?><NADA/>"};
    for (const QByteArray& bytes : damaged) {
        SCOPED_TRACE(bytes.toStdString());
        // Writes the bytes and expects the open to throw AppError quoting the path and saying the
        // file was not changed. Afterwards the bytes must be unchanged and no ".BAK" may exist.
        const auto expectRefused = [&](const QString& path, const std::function<void()>& open) {
            test::writeFile(path, bytes);
            try {
                open();
                ADD_FAILURE() << "opened";
            } catch (const data::AppError& error) {
                EXPECT_TRUE(error.text().contains("\"" + path + "\""))
                    << error.text().toStdString();
                EXPECT_TRUE(error.text().contains(QString::fromUtf8("não foi alterado")));
            }
            EXPECT_EQ(test::readFile(path), bytes);
            EXPECT_FALSE(QFileInfo::exists(path + ".BAK"));
        };
        expectRefused(folder + "VEREADOR_RO.XML", [&] {
            auto rows = councillors();
            annexes::CouncillorsRegister(folder + "VEREADOR_RO.XML").open(*rows);
        });
        for (const char* anexo : {"06", "24"}) {
            expectRefused(folder + "ROIN13TC" + anexo + ".XML", [&] {
                // The typed-data register for annexes 06 and 24 of March 2023 must refuse the same
                // file when it opens its data.
                annexes::TypedDataRegister data(modules.dm);
                data.fields = annexes::TypedDataFields{anexo, "2023", "3", "", ""};
                data.AbrirXML();
            });
        }
    }
}
