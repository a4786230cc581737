/*
 * Tests TDmTCE::VerificaAssinatura, which reads the signature document ASSINATURA_RELATORIO.XML
 * from the data folder into CdsAssinatura and narrows it to one entity's row. The fixture builds a
 * TDmTCE on the installation's dm and ui. placeProductDocument copies the test-data file into
 * place, and blocks and text read the current row. The tests follow the document through its
 * import, after which the file is renamed with "_IMPORTADO_" and a copy is kept under its path
 * through dm's XML_DB functions. They also cover the reload on every call, a damaged file set
 * aside as "_INVALIDO_" with one warning, and entity codes that match as numbers and cannot widen
 * the filter.
 */
#include "tests/data/DocumentStoreTestSupport.h"

#include "data/SignatureCheck.h"
#include "data/TDmTCE.h"
#include "report/source/DataSource.h"

#include <QDir>

namespace qarvel::data {
namespace {

// The current row's FAZ_ flags: which of the left, centre and right signature blocks is shown.
struct Blocks {
    bool left, centre, right;
};

class SignatureCheckTest : public test::InstallationTest {
protected:
    // The base SetUp must run first, since it provides the dm, ui and dataFolder used here.
    void SetUp() override {
        InstallationTest::SetUp();
        tce = std::make_unique<TDmTCE>(*dm, ui);
        path = dataFolder + QStringLiteral("ASSINATURA_RELATORIO.XML");
    }

    // The accounting product's document, written by hand in its own format and code page.
    void placeProductDocument() {
        // QFile::copy does not overwrite an existing file, so each test places the document at
        // most once.
        ASSERT_TRUE(QFile::copy(QStringLiteral(QARVEL_DATASET_TEST_DATA) +
                                    QStringLiteral("/ASSINATURA_RELATORIO.XML"),
                                path));
    }

    // On an empty dataset every flag is expected to read false, which the tests use as "no block".
    Blocks blocks() {
        dataset::Dataset& cds = tce->CdsAssinatura;
        return {cds.fieldByName(QStringLiteral("FAZ_ESQUERDA")).asBoolean(),
                cds.fieldByName(QStringLiteral("FAZ_CENTRO")).asBoolean(),
                cds.fieldByName(QStringLiteral("FAZ_DIREITA")).asBoolean()};
    }

    QString text(const char* field) {
        return tce->CdsAssinatura.fieldByName(QString::fromLatin1(field)).asString();
    }

    std::unique_ptr<TDmTCE> tce;
    QString path;
};

TEST_F(SignatureCheckTest, ProductDocumentIsImportedAndFilteredByEntity) {
    placeProductDocument();
    ASSERT_TRUE(tce->VerificaAssinatura(QStringLiteral("01")));
    // The import removes the file from the folder and keeps it renamed, so only the stored copy
    // remains.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QFile::exists(dataFolder + QStringLiteral("_IMPORTADO_ASSINATURA_RELATORIO.XML")));
    const Blocks first = blocks();
    EXPECT_TRUE(first.left);
    EXPECT_TRUE(first.centre);
    EXPECT_FALSE(first.right);
    EXPECT_EQ(text("NOME_ESQUERDA"), QStringLiteral("João da Conceição"));
    EXPECT_EQ(text("CARGO_DIREITA"), QStringLiteral("Secretário de Finanças"));
    EXPECT_EQ(tce->CdsAssinatura.fieldByName(QStringLiteral("TIPO_DIREITA")).asInteger(), 3);

    ASSERT_TRUE(tce->VerificaAssinatura(QStringLiteral("02")));
    const Blocks second = blocks();
    EXPECT_FALSE(second.left);
    EXPECT_TRUE(second.centre);
    EXPECT_TRUE(second.right);
    // What the report's signature regions read through the pipeline.
    report::DataSource& pipeline = tce->CdsAssinatura;
    pipeline.first();
    ASSERT_FALSE(pipeline.eof());
    EXPECT_EQ(pipeline.value(QStringLiteral("NOME_DIREITA")).toString(),
              QStringLiteral("Ênio Müller"));
    EXPECT_EQ(pipeline.value(QStringLiteral("NOME_CENTRO")).toString(),
              QStringLiteral("Zélia Côrtes"));
    EXPECT_EQ(pipeline.rowCount(), 1);
}

// The document writes entity codes with leading zeros ("01"); the program's entity list does
// not ("1"). Codes that are numbers match as numbers.
TEST_F(SignatureCheckTest, NumericCodesMatchWhateverTheirLeadingZeros) {
    placeProductDocument();
    // "1", "01" and "001" all match the row "01". "10" is a different number and "1A" is not a
    // number, so both match nothing, as does "3", which has no row.
    const struct {
        const char* entity;
        const char* row; // nullptr: no row
    } cases[] = {{"1", "01"},    {"01", "01"},    {"001", "01"},  {"2", "02"},
                 {"3", nullptr}, {"10", nullptr}, {"1A", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entity);
        // The call returns true even when no row matches; an empty dataset is what tells there is
        // no signature.
        ASSERT_TRUE(tce->VerificaAssinatura(QString::fromLatin1(c.entity)));
        if (!c.row) {
            EXPECT_TRUE(tce->CdsAssinatura.isEmpty());
            continue;
        }
        ASSERT_EQ(tce->CdsAssinatura.recordCount(), 1);
        EXPECT_EQ(text("COD_EMPRESA"), QString::fromLatin1(c.row));
    }
    // The notice quotes the entity code exactly as it was given.
    EXPECT_EQ(missingSignatureNotice(QStringLiteral("3")),
              QStringLiteral("Relatório sem Assinatura definida para a Entidade: \"3\" \n"
                             "Configure as assinaturas através do Módulo Contas.\n\n"
                             "Obs.: O relatório será apresentado sem as assinaturas."));
}

TEST_F(SignatureCheckTest, EntityWithoutRowShowsNoBlock) {
    placeProductDocument();
    ASSERT_TRUE(tce->VerificaAssinatura(QStringLiteral("3")));
    const Blocks none = blocks();
    EXPECT_FALSE(none.left || none.centre || none.right);
    EXPECT_TRUE(tce->CdsAssinatura.isEmpty());
}

TEST_F(SignatureCheckTest, EmptyCodeKeepsTheEarlierFilterOrUsesTheFirstRow) {
    placeProductDocument();
    // With no filter set yet, an empty code leaves the dataset on its first row, "01". After "02"
    // has been filtered, an empty code keeps that filter: one row, "02".
    ASSERT_TRUE(tce->VerificaAssinatura(QString()));
    EXPECT_EQ(text("COD_EMPRESA"), QStringLiteral("01")) << "no filter yet: the first row";
    ASSERT_TRUE(tce->VerificaAssinatura(QStringLiteral("02")));
    ASSERT_TRUE(tce->VerificaAssinatura(QString()));
    EXPECT_EQ(text("COD_EMPRESA"), QStringLiteral("02"));
    EXPECT_EQ(tce->CdsAssinatura.recordCount(), 1);
}

TEST_F(SignatureCheckTest, EachCallReloadsTheStoredDocument) {
    placeProductDocument();
    ASSERT_TRUE(tce->VerificaAssinatura(QStringLiteral("01")));
    // The stored copy is kept under the legacy file's path even though the file itself is gone, so
    // it is edited through LOAD_XML_DB/SAVE_XML_DB at that path.
    dataset::Dataset edited;
    dm->LOAD_XML_DB(edited, path);
    edited.first();
    edited.edit();
    edited.fieldByName(QStringLiteral("FAZ_DIREITA")).setAsBoolean(true);
    edited.post();
    dm->SAVE_XML_DB(edited, path);
    // The edited right block appears, so the call reads the stored document again rather than
    // keeping what it loaded before.
    ASSERT_TRUE(tce->VerificaAssinatura(QStringLiteral("01")));
    EXPECT_TRUE(blocks().right);
}

TEST_F(SignatureCheckTest, WithoutDocumentTheSettingsAreEmptyAndNothingIsStored) {
    // Without any document the dataset is still opened with the signatureFields layout, only
    // empty, and nothing is stored or written to the folder.
    ASSERT_TRUE(tce->VerificaAssinatura(QStringLiteral("01")));
    EXPECT_TRUE(tce->CdsAssinatura.active());
    EXPECT_TRUE(tce->CdsAssinatura.isEmpty());
    EXPECT_EQ(tce->CdsAssinatura.dataFieldDefs(), signatureFields());
    const Blocks none = blocks();
    EXPECT_FALSE(none.left || none.centre || none.right);
    EXPECT_FALSE(dm->XML_DB_EXISTE(path));
    EXPECT_TRUE(QDir(dataFolder).entryList({QStringLiteral("*.XML")}, QDir::Files).isEmpty());
}

TEST_F(SignatureCheckTest, ADamagedLegacyFileIsSetAsideAndAnnexesGoOnWithoutSignatures) {
    QFile product(QStringLiteral(QARVEL_DATASET_TEST_DATA) +
                  QStringLiteral("/ASSINATURA_RELATORIO.XML"));
    ASSERT_TRUE(product.open(QIODevice::ReadOnly));
    // Keeping the first 700 bytes of the real document leaves XML that breaks off partway.
    const QByteArray cutShort = product.readAll().left(700);
    writeFile(path, cutShort);

    ASSERT_TRUE(tce->VerificaAssinatura(QStringLiteral("01")));
    const Blocks none = blocks();
    EXPECT_FALSE(none.left || none.centre || none.right);
    const QString keptAs = dataFolder + QStringLiteral("_INVALIDO_ASSINATURA_RELATORIO.XML");
    EXPECT_FALSE(QFile::exists(path));
    // The damaged file is kept byte for byte under its new name.
    EXPECT_EQ(readFile(keptAs), cutShort);
    EXPECT_FALSE(dm->XML_DB_EXISTE(path)) << "nothing was stored";
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Atenção"));
    EXPECT_TRUE(ui.messages()[0].text.startsWith(
        QStringLiteral("O arquivo \"") + path +
        QStringLiteral("\" está danificado e não foi importado. Ele foi mantido na mesma pasta "
                       "com o nome \"_INVALIDO_ASSINATURA_RELATORIO.XML\".\nCausa: ")))
        << ui.messages()[0].text.toStdString();
    EXPECT_TRUE(ui.messages()[0].text.endsWith(
        QStringLiteral("\n\nObs.: O relatório será apresentado sem as assinaturas.")));

    // The next annex finds neither the file nor a document, and says nothing.
    ASSERT_TRUE(tce->VerificaAssinatura(QStringLiteral("01")));
    EXPECT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(tce->CdsAssinatura.isEmpty());
}

TEST_F(SignatureCheckTest, ADamagedLegacyFileLeavesTheStoredSignaturesInForce) {
    placeProductDocument();
    ASSERT_TRUE(tce->VerificaAssinatura(QStringLiteral("01")));
    // A damaged file arriving after a good import does not replace the stored copy. The "02" row
    // still shows its right block, and the warning says the stored signatures will be used.
    writeFile(path, "<DATAPACKET");
    ASSERT_TRUE(tce->VerificaAssinatura(QStringLiteral("02")));
    EXPECT_TRUE(blocks().right);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages()[0].text.endsWith(
        QStringLiteral("Obs.: O relatório usará as assinaturas já gravadas no banco de dados.")));
    EXPECT_TRUE(QFile::exists(dataFolder + QStringLiteral("_INVALIDO_ASSINATURA_RELATORIO.XML")));
}

TEST_F(SignatureCheckTest, QuotesInTheCodeCannotChangeTheFilter) {
    placeProductDocument();
    // The whole text, quotes included, is taken as one code that matches no row; the OR inside it
    // never reaches the filter.
    ASSERT_TRUE(tce->VerificaAssinatura(QStringLiteral("01' OR COD_EMPRESA = '02")));
    EXPECT_TRUE(tce->CdsAssinatura.isEmpty());
}

} // namespace
} // namespace qarvel::data
