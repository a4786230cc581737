/*
 * Feeds readPacket and loadFromFile broken or oversized packets and checks the error text each one
 * gives. packet() wraps field declarations, row data and PARAMS attributes in the usual DATAPACKET
 * frame, and kValid is a good two-row packet that is cut short for the truncation cases. The
 * parametrised test also requires a failed read to leave the dataset active with its earlier rows.
 * Separate tests cover skipped unknown elements, the byte and value limits, and a missing file.
 */
#include "tests/dataset/DatasetTestSupport.h"

#include "dataset/DataPacket.h"
#include "tests/support/TempDir.h"

#include <QElapsedTimer>
#include <QFile>

namespace qarvel::dataset {
namespace {

using test::column;
using test::createWithRows;
using test::errorOf;

// params is pasted inside the PARAMS start tag, so it must be complete attribute text such as
// CHANGE_LOG="1 0"; the default leaves PARAMS with no attributes.
QByteArray packet(const char* fields, const char* rows, const char* params = "") {
    return QByteArray("<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\">"
                      "<METADATA><FIELDS>") +
           fields + "</FIELDS><PARAMS " + params + "/></METADATA><ROWDATA>" + rows +
           "</ROWDATA></DATAPACKET>";
}

const char* const kFields = "<FIELD attrname=\"ID\" fieldtype=\"i4\"/>"
                            "<FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"20\"/>";

// what names the case in test output. error is checked with startsWith, so a case whose message
// ends in a line and column gives only the text before them.
struct Malformed {
    const char* what;
    QByteArray bytes;
    const char* error; // the message, or its beginning
};

class MalformedPacket : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedPacket, GivesAClearErrorAndLeavesTheDatasetAsItWas) {
    Dataset dataset(QStringLiteral("cdsDoc"));
    createWithRows(dataset, {{QStringLiteral("ID"), FieldType::Integer}}, {{41}, {42}});
    const QString error =
        errorOf([&] { readPacket(dataset, GetParam().bytes, QStringLiteral("DOC.XML")); });
    EXPECT_TRUE(error.startsWith(QString::fromUtf8(GetParam().error))) << error.toStdString();
    // The failed read must neither close the dataset nor change its rows 41 and 42.
    ASSERT_TRUE(dataset.active());
    EXPECT_EQ(column(dataset, QStringLiteral("ID")).join(u','), QStringLiteral("41,42"));
}

const QByteArray kValid =
    packet(kFields, "<ROW ID=\"1\" NOME=\"Ana\"/><ROW ID=\"2\" NOME=\"Bia\"/>");

// In the change-log cases, two numbers are refused as incomplete, while '2 5 8' names row 5 of a
// two-row packet. In the duplicate case, fieldname overrides attrname X and 'id' clashes with
// 'ID', so field names are compared without case. Empty input and a raw binary header both get the
// same not-XML message.
INSTANTIATE_TEST_SUITE_P(
    Dataset, MalformedPacket,
    ::testing::Values(
        Malformed{"truncated", kValid.left(kValid.size() - 30),
                  "Pacote de dados inválido \"DOC.XML\": o conteúdo termina antes do fim do pacote "
                  "(arquivo truncado) na linha 1, coluna "},
        Malformed{"truncated inside a tag", kValid.left(140),
                  "Pacote de dados inválido \"DOC.XML\": o conteúdo termina antes do fim do pacote "
                  "(arquivo truncado) na linha 1, coluna "},
        Malformed{"not well formed", packet(kFields, "<ROW ID=\"1\" NOME=\"A<na\"/>"),
                  "Pacote de dados inválido \"DOC.XML\": XML mal formado na linha 1, coluna "},
        Malformed{"unknown field type",
                  packet("<FIELD attrname=\"ITENS\" fieldtype=\"nested\"/>", ""),
                  "Pacote de dados inválido \"DOC.XML\": o campo ITENS tem o tipo desconhecido "
                  "\"nested\"."},
        Malformed{"undeclared row attribute",
                  packet(kFields, "<ROW ID=\"1\"/><ROW ID=\"2\" NOME=\"Bia\" CPF=\"1\"/>"),
                  "Pacote de dados inválido \"DOC.XML\": a linha 2 tem o atributo CPF, que nenhum "
                  "campo declara."},
        Malformed{"bad integer", packet(kFields, "<ROW ID=\"um\"/>"),
                  "Pacote de dados inválido \"DOC.XML\": valor inválido \"um\" no campo ID da "
                  "linha 1."},
        Malformed{"bad row state", packet(kFields, "<ROW RowState=\"x\" ID=\"1\"/>"),
                  "Pacote de dados inválido \"DOC.XML\": RowState inválido na linha 1."},
        Malformed{"change without original", packet(kFields, "<ROW RowState=\"8\" ID=\"1\"/>"),
                  "Pacote de dados inválido \"DOC.XML\": registro alterado sem o registro "
                  "original (linha 1)."},
        Malformed{"change log out of range",
                  packet(kFields, "<ROW ID=\"1\"/><ROW RowState=\"8\" ID=\"2\"/>",
                         "CHANGE_LOG=\"2 5 8\""),
                  "Pacote de dados inválido \"DOC.XML\": CHANGE_LOG aponta para um registro "
                  "inexistente."},
        Malformed{"incomplete change log", packet(kFields, "", "CHANGE_LOG=\"1 0\""),
                  "Pacote de dados inválido \"DOC.XML\": CHANGE_LOG incompleto."},
        Malformed{"duplicate field",
                  packet("<FIELD attrname=\"ID\" fieldtype=\"i4\"/><FIELD attrname=\"X\" "
                         "fieldname=\"id\" fieldtype=\"i4\"/>",
                         ""),
                  "Pacote de dados inválido \"DOC.XML\": o campo id aparece duas vezes."},
        Malformed{"no fields", packet("", ""),
                  "Pacote de dados inválido \"DOC.XML\": o pacote não declara campos."},
        Malformed{"other root", QByteArray("<?xml version=\"1.0\"?><TABELA/>"),
                  "Pacote de dados inválido \"DOC.XML\": falta o elemento DATAPACKET."},
        Malformed{"no metadata", QByteArray("<DATAPACKET><ROWDATA/></DATAPACKET>"),
                  "Pacote de dados inválido \"DOC.XML\": ROWDATA antes de METADATA."},
        Malformed{"empty", QByteArray(),
                  "Pacote de dados inválido \"DOC.XML\": o conteúdo não é XML (talvez esteja no "
                  "formato binário, que este programa não lê)."},
        Malformed{"binary packet", QByteArray("\x96\x19\xe0\xbd\x01\x00\x00\x00", 8),
                  "Pacote de dados inválido \"DOC.XML\": o conteúdo não é XML (talvez esteja no "
                  "formato binário, que este programa não lê)."},
        Malformed{"bad base64",
                  packet("<FIELD attrname=\"F\" fieldtype=\"bin.hex\" SUBTYPE=\"Binary\"/>",
                         "<ROW F=\"@@@\"/>"),
                  "Pacote de dados inválido \"DOC.XML\": valor inválido \"@@@\" no campo F da "
                  "linha 1."},
        Malformed{"impossible date",
                  packet("<FIELD attrname=\"D\" fieldtype=\"date\"/>", "<ROW D=\"20230231\"/>"),
                  "Pacote de dados inválido \"DOC.XML\": valor inválido \"20230231\" no campo D "
                  "da linha 1."}),
    [](const ::testing::TestParamInfo<Malformed>& info) {
        // Test names may hold only letters, digits and underscores, so the spaces in each case
        // name become underscores.
        return QString::fromUtf8(info.param.what).replace(u' ', u'_').toStdString();
    });

TEST(MalformedPacket, RowOfAnUnknownElementIsSkipped) {
    Dataset dataset;
    // The unknown COMENTARIO element between rows is skipped, and the child element inside the
    // first ROW is ignored, so both IDs load.
    readPacket(dataset, packet(kFields, "<ROW ID=\"1\"><X/></ROW><COMENTARIO/><ROW ID=\"2\"/>"));
    EXPECT_EQ(column(dataset, QStringLiteral("ID")).join(u','), QStringLiteral("1,2"));
}

TEST(MalformedPacket, FiftyMegabyteFileIsRefusedBeforeItIsRead) {
    qarvel::test::TempDir dir;
    const QString path = dir.file(QStringLiteral("GRANDE.XML"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Only the first 200 bytes of a real packet are written. resize then grows the file to 50
        // MiB, so the test needs no buffer of that size.
        const QByteArray head = packet(kFields, "").left(200);
        file.write(head);
        ASSERT_TRUE(file.resize(50 * 1024 * 1024));
    }
    QElapsedTimer timer;
    timer.start();
    Dataset dataset;
    // Sizes appear in MB with one decimal and a comma. With no limits given, the cap is 32 MB.
    EXPECT_EQ(errorOf([&] { dataset.loadFromFile(path); }),
              QStringLiteral("Pacote de dados inválido \"") + path +
                  QStringLiteral("\": o conteúdo tem 50,0 MB e passa do limite de 32,0 MB."));
    // Finishing within a second shows the size is refused before the content is parsed.
    EXPECT_LT(timer.elapsed(), 1000);
    // A refused file leaves the new dataset closed.
    EXPECT_FALSE(dataset.active());
}

TEST(MalformedPacket, TooManyValuesAreRefused) {
    QByteArray rows;
    for (int i = 0; i < 11; ++i)
        rows += "<ROW ID=\"1\"/>";
    PacketLimits limits;
    // With two declared fields, 20 values allow 10 rows, so the eleventh row trips the limit.
    limits.maxValues = 20;
    Dataset dataset;
    // With an empty name, the quoted file name is left out of the message.
    EXPECT_EQ(errorOf([&] { readPacket(dataset, packet(kFields, rows), QString(), limits); }),
              QStringLiteral("Pacote de dados inválido: o pacote tem linhas demais (mais de 10)."));
    // With maxBytes at 100 the byte limit fires instead, although the rows still exceed theirs, so
    // size is checked before rows are counted. Both sizes round to 0,0 MB at one decimal.
    limits.maxBytes = 100;
    EXPECT_EQ(errorOf([&] { readPacket(dataset, packet(kFields, rows), QString(), limits); }),
              QStringLiteral("Pacote de dados inválido: o conteúdo tem 0,0 MB e passa do limite "
                             "de 0,0 MB."));
}

TEST(MalformedPacket, MissingFileIsReported) {
    qarvel::test::TempDir dir;
    const QString path = dir.file(QStringLiteral("FALTA.XML"));
    Dataset dataset;
    const QString error = errorOf([&] { dataset.loadFromFile(path); });
    // Only the beginning, up to the path, is compared.
    EXPECT_TRUE(error.startsWith(QStringLiteral("Não foi possível abrir o arquivo \"") + path))
        << error.toStdString();
}

} // namespace
} // namespace qarvel::dataset
