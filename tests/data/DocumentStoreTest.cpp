/*
 * Checks DocumentStore, which keeps dataset packets as rows of XMLFORFILES keyed by the
 * upper-cased file name, with no folder, instead of as files. A legacy XML file found at a path is
 * imported into a row, then renamed with "_IMPORTADO_". A damaged or oversized file is renamed
 * with "_INVALIDO_" and nothing is stored. The fixture supplies dm, dataFolder, dir, ui and the
 * readFile/writeFile helpers.
 */
#include "tests/data/DocumentStoreTestSupport.h"

#include "data/DocumentStore.h"
#include "data/error/Errors.h"
#include "dataset/DataPacket.h"
#include "dataset/Dataset.h"

#include <QDir>

namespace qarvel::data {
namespace {

using dataset::Dataset;
using dataset::FieldType;

class DocumentStoreTest : public test::InstallationTest {
protected:
    // Builds a one-row register. The name differs between calls so the tests can tell which save a
    // load returned.
    void fillRegister(Dataset& dataset, const QString& name) {
        dataset.createDataSet({{QStringLiteral("NOME"), FieldType::String, 80},
                               {QStringLiteral("VALOR"), FieldType::Currency}});
        dataset.append();
        dataset.fieldByName(QStringLiteral("NOME")).setAsString(name);
        dataset.fieldByName(QStringLiteral("VALOR")).setAsString(QStringLiteral("10.5"));
        dataset.post();
    }

    QStringList storedNames() {
        QStringList names;
        // The names are ordered so the comparison does not depend on storage order.
        const fb::ResultSet result = dm->Conexao.select(
            QStringLiteral("select NOMEARQUIVO from XMLFORFILES order by NOMEARQUIVO"));
        for (std::size_t i = 0; i < result.rows.size(); ++i)
            names << result.value(i, QStringLiteral("NOMEARQUIVO")).toString();
        return names;
    }

    QStringList xmlFilesInDataFolder() {
        return QDir(dataFolder).entryList({QStringLiteral("*.XML")}, QDir::Files);
    }
};

TEST(DocumentName, IsTheUpperCasedFileNameWithoutFolder) {
    EXPECT_EQ(DocumentStore::documentName(
                  QStringLiteral("C:\\VORN_8\\ARQ2023\\Assinatura_Relatorio.xml")),
              QStringLiteral("ASSINATURA_RELATORIO.XML"));
    EXPECT_EQ(DocumentStore::documentName(QStringLiteral("/srv/vorn/arq2023/vereador_ro.xml")),
              QStringLiteral("VEREADOR_RO.XML"));
    // Only ASCII letters are upper-cased, so "ó" stays lower case.
    EXPECT_EQ(DocumentStore::documentName(QStringLiteral("relatório.xml")),
              QStringLiteral("RELATóRIO.XML"));
}

TEST_F(DocumentStoreTest, SavedDocumentLoadsBackIdentical) {
    Dataset original(QStringLiteral("cdsVereador"));
    fillRegister(original, QStringLiteral("Conceição"));
    const QString path = dataFolder + QStringLiteral("Vereador_RO.xml");
    EXPECT_FALSE(dm->XML_DB_EXISTE(path));
    dm->SAVE_XML_DB(original, path);
    EXPECT_TRUE(dm->XML_DB_EXISTE(path));
    EXPECT_EQ(storedNames(), QStringList({QStringLiteral("VEREADOR_RO.XML")}));

    Dataset copy;
    dm->LOAD_XML_DB(copy, path);
    // Loading gives back the saved packet byte for byte.
    EXPECT_EQ(copy.saveToBytes(), original.saveToBytes());
    EXPECT_EQ(copy.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Conceição"));
    EXPECT_TRUE(xmlFilesInDataFolder().isEmpty()) << "nothing is written to disk";
}

TEST_F(DocumentStoreTest, PathsDifferingInFolderAndCaseNameOneRow) {
    Dataset first;
    fillRegister(first, QStringLiteral("primeiro"));
    dm->SAVE_XML_DB(first, dir.file(QStringLiteral("um/Assinatura.xml")));
    Dataset second;
    fillRegister(second, QStringLiteral("segundo"));
    // A Windows path and a POSIX path that differ in case name the same row. The second save
    // replaces the first.
    dm->SAVE_XML_DB(second, QStringLiteral("C:\\OUTRA\\PASTA\\ASSINATURA.XML"));
    EXPECT_EQ(storedNames(), QStringList({QStringLiteral("ASSINATURA.XML")}));
    Dataset loaded;
    dm->LOAD_XML_DB(loaded, dataFolder + QStringLiteral("assinatura.XML"));
    EXPECT_EQ(loaded.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("segundo"));
}

TEST_F(DocumentStoreTest, EmptyDatasetStoresNothingAndLoadWithoutDocumentLeavesTheDataset) {
    Dataset empty;
    empty.createDataSet({{QStringLiteral("A"), FieldType::Integer}});
    // An empty dataset stores no row.
    dm->SAVE_XML_DB(empty, dataFolder + QStringLiteral("VAZIO.XML"));
    EXPECT_TRUE(storedNames().isEmpty());

    Dataset kept;
    fillRegister(kept, QStringLiteral("fica"));
    // With no row and no file, the dataset keeps what it held.
    dm->LOAD_XML_DB(kept, dataFolder + QStringLiteral("VAZIO.XML"));
    EXPECT_EQ(kept.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("fica"));
}

TEST_F(DocumentStoreTest, LegacyFileIsImportedOnceAndRenamed) {
    Dataset legacy;
    fillRegister(legacy, QStringLiteral("do arquivo"));
    const QString path = dataFolder + QStringLiteral("ROIN13TC24.XML");
    legacy.saveToFile(path);
    const QByteArray bytes = readFile(path);
    // A stale copy already holds the "_IMPORTADO_" name. The import below replaces it.
    writeFile(dataFolder + QStringLiteral("_IMPORTADO_ROIN13TC24.XML"), "copia antiga");

    // The existence check itself imports the file: it stores the bytes and moves the file aside.
    EXPECT_TRUE(dm->XML_DB_EXISTE(path));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(readFile(dataFolder + QStringLiteral("_IMPORTADO_ROIN13TC24.XML")), bytes);
    const fb::ResultSet stored =
        dm->Conexao.select(QStringLiteral("select ARQUIVO from XMLFORFILES"));
    ASSERT_EQ(stored.rows.size(), 1u);
    EXPECT_EQ(stored.value(0, QStringLiteral("ARQUIVO")).toBytes(), bytes);

    // Later calls read the row only.
    Dataset changed;
    fillRegister(changed, QStringLiteral("alterado"));
    dm->SAVE_XML_DB(changed, path);
    Dataset loaded;
    dm->LOAD_XML_DB(loaded, path);
    EXPECT_EQ(loaded.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("alterado"));
    // Saving after the import writes only the row. No file reappears at the path.
    EXPECT_EQ(xmlFilesInDataFolder(), QStringList({QStringLiteral("_IMPORTADO_ROIN13TC24.XML")}));
}

TEST_F(DocumentStoreTest, LoadImportsALegacyFileFirst) {
    Dataset legacy;
    fillRegister(legacy, QStringLiteral("legado"));
    const QString path = dataFolder + QStringLiteral("VEREADOR_RO.XML");
    legacy.saveToFile(path);
    Dataset loaded;
    dm->LOAD_XML_DB(loaded, path);
    EXPECT_EQ(loaded.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("legado"));
    EXPECT_TRUE(QFile::exists(dataFolder + QStringLiteral("_IMPORTADO_VEREADOR_RO.XML")));
}

TEST_F(DocumentStoreTest, SaveMovesAFileFoundAtThePathAsideAfterStoring) {
    const QString path = dataFolder + QStringLiteral("NOVO.XML");
    Dataset saved;
    fillRegister(saved, QStringLiteral("banco"));
    dm->SAVE_XML_DB(saved, path);
    writeFile(path, "arquivo que apareceu depois");
    // A file found at the path when saving is moved aside after the row is stored, and the stored
    // row is kept.
    dm->SAVE_XML_DB(saved, path);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(readFile(dataFolder + QStringLiteral("_IMPORTADO_NOVO.XML")),
              QByteArray("arquivo que apareceu depois"));
    Dataset loaded;
    dm->LOAD_XML_DB(loaded, path);
    EXPECT_EQ(loaded.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("banco"));
}

TEST_F(DocumentStoreTest, RefusedChangeIsRolledBackSilentlyAndTheFileStays) {
    const QString path = dataFolder + QStringLiteral("RECUSADO.XML");
    Dataset old;
    fillRegister(old, QStringLiteral("antigo"));
    dm->SAVE_XML_DB(old, path);
    // The exception and the trigger are created in separate committed transactions.
    dm->Conexao.inTransaction([](fb::Transaction& transaction) {
        transaction.executeImmediate(QStringLiteral("create exception E_RECUSA 'recusado'"));
    });
    dm->Conexao.inTransaction([](fb::Transaction& transaction) {
        // Every update of XMLFORFILES is now refused. Importing a file whose name already has a
        // row is such an update.
        transaction.executeImmediate(
            QStringLiteral("create trigger XMLFORFILES_RECUSA for XMLFORFILES before update as "
                           "begin exception E_RECUSA; end"));
    });
    Dataset legacy;
    fillRegister(legacy, QStringLiteral("do arquivo"));
    legacy.saveToFile(path);

    // The row still exists, so the answer is true. The import is refused, so the file is left
    // where it is.
    EXPECT_TRUE(dm->XML_DB_EXISTE(path));
    EXPECT_TRUE(QFile::exists(path)) << "not stored, so not renamed";
    Dataset changed;
    fillRegister(changed, QStringLiteral("novo"));
    // The save is refused too. The later load shows the old row unchanged and no message was shown
    // to the user.
    dm->SAVE_XML_DB(changed, path);
    QFile::remove(path);
    Dataset loaded;
    dm->LOAD_XML_DB(loaded, path);
    EXPECT_EQ(loaded.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("antigo"));
    EXPECT_TRUE(ui.events().empty());
}

TEST_F(DocumentStoreTest, ADamagedLegacyFileIsSetAsideBeforeAnythingIsStored) {
    const QString path = dataFolder + QStringLiteral("QUEBRADO.XML");
    const QByteArray damaged = "<DATAPACKET><METADATA><FIELDS>";
    // The "_INVALIDO_" name is already taken, so the damaged file is renamed with "_INVALIDO_2_"
    // and the older file is left untouched.
    writeFile(dataFolder + QStringLiteral("_INVALIDO_QUEBRADO.XML"), "de outra vez");
    writeFile(path, damaged);
    Dataset dataset;
    try {
        dm->LOAD_XML_DB(dataset, path);
        ADD_FAILURE() << "no error";
    } catch (const InvalidDocumentFile& error) {
        EXPECT_TRUE(error.text().startsWith(
            QStringLiteral("O arquivo \"") + path +
            QStringLiteral("\" está danificado e não foi importado. Ele foi mantido na mesma "
                           "pasta com o nome \"_INVALIDO_2_QUEBRADO.XML\".\nCausa: Pacote de "
                           "dados inválido \"QUEBRADO.XML\": o conteúdo termina antes")))
            << error.text().toStdString();
        EXPECT_EQ(error.keptAs(), dataFolder + QStringLiteral("_INVALIDO_2_QUEBRADO.XML"));
    }
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(readFile(dataFolder + QStringLiteral("_INVALIDO_2_QUEBRADO.XML")), damaged);
    EXPECT_EQ(readFile(dataFolder + QStringLiteral("_INVALIDO_QUEBRADO.XML")), "de outra vez");
    EXPECT_TRUE(storedNames().isEmpty());
    EXPECT_FALSE(dm->XML_DB_EXISTE(path)) << "later calls find neither file nor row";
    // The dataset is left inactive after the failed load.
    EXPECT_FALSE(dataset.active());
}

TEST_F(DocumentStoreTest, ALegacyFileOverThePacketLimitIsSetAside) {
    const QString path = dataFolder + QStringLiteral("ENORME.XML");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is one byte over the packet limit.
    ASSERT_TRUE(file.resize(dataset::PacketLimits().maxBytes + 1));
    file.close();
    // The size failure is raised by the existence check, and the file is set aside the same way as
    // a damaged one.
    EXPECT_THROW(dm->XML_DB_EXISTE(path), InvalidDocumentFile);
    EXPECT_TRUE(QFile::exists(dataFolder + QStringLiteral("_INVALIDO_ENORME.XML")));
    EXPECT_TRUE(storedNames().isEmpty());
}

TEST_F(DocumentStoreTest, ADamagedStoredDocumentGivesAClearError) {
    // The damaged packet is in a row this time, not a file. The error carries the packet parser's
    // message.
    dm->Conexao.execute(QStringLiteral("insert into XMLFORFILES (NOMEARQUIVO, ARQUIVO) values "
                                       "('QUEBRADO.XML', '<DATAPACKET><METADATA><FIELDS>')"));
    Dataset dataset;
    try {
        dm->LOAD_XML_DB(dataset, dataFolder + QStringLiteral("QUEBRADO.XML"));
        ADD_FAILURE() << "no error";
    } catch (const AppError& error) {
        EXPECT_TRUE(error.text().startsWith(
            QStringLiteral("Pacote de dados inválido \"QUEBRADO.XML\": o conteúdo termina antes")))
            << error.text().toStdString();
    }
}

TEST_F(DocumentStoreTest, DeleteRemovesTheRowAndReportsRefusal) {
    Dataset dataset;
    fillRegister(dataset, QStringLiteral("x"));
    const QString path = dataFolder + QStringLiteral("APAGAR.XML");
    dm->SAVE_XML_DB(dataset, path);
    // Deleting matches by name alone, ignoring folder and letter case.
    EXPECT_TRUE(dm->XML_DB_DELETE(QStringLiteral("c:\\qualquer\\apagar.xml")));
    EXPECT_FALSE(dm->XML_DB_EXISTE(path));
    EXPECT_TRUE(dm->XML_DB_DELETE(path)) << "nothing to delete is no failure";
    // With the table gone, the delete reports failure by returning false.
    dm->Conexao.execute(QStringLiteral("drop table XMLFORFILES"));
    EXPECT_FALSE(dm->XML_DB_DELETE(path));
}

} // namespace
} // namespace qarvel::data
