/*
 * Tests writing and reading XML data packets through Dataset and readPacket. fillEveryType stores
 * edge values of every field type, and expectSameContent compares field definitions and every
 * stored cell, so a save and load must lose nothing and a second save must give the same bytes.
 * Other tests cover file writing, what gets saved under a filter and index, field names that
 * cannot be XML attribute names, Windows-1252 packets from the accounting product, encoding
 * detection, change-log merging, predeclared fields and empty datasets.
 */
#include "tests/dataset/DatasetTestSupport.h"

#include "data/format/Windows1252.h"
#include "dataset/DataPacket.h"
#include "tests/support/TempDir.h"

#include <QDir>
#include <QFile>

#include <limits>

namespace qarvel::dataset {
namespace {

using format::Money;
using test::column;
using test::createWithRows;
using test::errorOf;

// FieldDef takes a name and type, then size, precision and required, as the VALOR and FICHA checks
// after reload show.
const std::vector<FieldDef> kEveryType{{QStringLiteral("NOME"), FieldType::String, 60},
                                       {QStringLiteral("ANO"), FieldType::SmallInt},
                                       {QStringLiteral("FICHA"), FieldType::Integer, 0, 0, true},
                                       {QStringLiteral("PKEMP"), FieldType::LargeInt},
                                       {QStringLiteral("FAZ"), FieldType::Boolean},
                                       {QStringLiteral("DATAE"), FieldType::Date},
                                       {QStringLiteral("MOMENTO"), FieldType::DateTime},
                                       {QStringLiteral("DOTAC"), FieldType::Float},
                                       {QStringLiteral("VALOR"), FieldType::Currency, 2, 15},
                                       {QStringLiteral("SALDO"), FieldType::Currency},
                                       {QStringLiteral("OBS"), FieldType::Memo},
                                       {QStringLiteral("FOTO"), FieldType::Blob}};

QVariant money(qint64 units) {
    return QVariant::fromValue(Money::fromUnits(units));
}

// Each row probes limits: the smallest and largest value of each integer width and of Money units,
// years 1 and 9999, the lowest and the smallest positive double, all 256 byte values, and text
// with XML special characters, a tab and CRLF. FICHA is required, so it is the only non-null cell
// in the otherwise all-null second row.
void fillEveryType(Dataset& dataset) {
    QByteArray binary;
    for (int i = 0; i < 256; ++i)
        binary.append(char(i));
    createWithRows(dataset, kEveryType,
                   {{QStringLiteral("João D'Ávila <&> \"citação\"\tfim\r\nlinha"), -32768, 1,
                     std::numeric_limits<qlonglong>::min(), true, QDate(1, 1, 1),
                     QDateTime(QDate(2023, 3, 15), QTime(14, 30, 5, 123)), 0.1, money(-1234567),
                     money(std::numeric_limits<qint64>::max()),
                     QStringLiteral("Observação\nsegunda linha € ç"), binary},
                    {QVariant(), QVariant(), 2, QVariant(), QVariant(), QVariant(), QVariant(),
                     QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
                    {QStringLiteral("  espaços  "), 32767, -2147483647 - 1,
                     std::numeric_limits<qlonglong>::max(), false, QDate(9999, 12, 31),
                     QDateTime(QDate(1899, 12, 30), QTime(0, 0)), -1.7976931348623157e308, money(1),
                     money(std::numeric_limits<qint64>::min()),
                     QStringLiteral("\u20ac\u0153 \u4e2d"), QByteArray("\0", 1)},
                    {QStringLiteral("x"), 0, 3, 0, false, QDate(2000, 2, 29),
                     QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59, 999)), 5e-324, money(0),
                     money(-1), QStringLiteral(" "), QByteArray("abc")}});
}

// Compares stored rows, not visible ones, so filter and index play no part. cellToString only
// prints the two values when they differ.
void expectSameContent(const Dataset& a, const Dataset& b) {
    ASSERT_EQ(a.dataFieldDefs(), b.dataFieldDefs());
    ASSERT_EQ(a.storedRowCount(), b.storedRowCount());
    for (std::size_t r = 0; r < a.storedRowCount(); ++r) {
        for (std::size_t f = 0; f < a.dataFieldDefs().size(); ++f)
            EXPECT_TRUE(a.storedRow(r)[f] == b.storedRow(r)[f])
                << "row " << r << " field " << a.dataFieldDefs()[f].name.toStdString() << ": "
                << cellToString(a.storedRow(r)[f]).toStdString() << " / "
                << cellToString(b.storedRow(r)[f]).toStdString();
    }
}

TEST(Packet, EveryFieldTypeReadsBackIdentical) {
    Dataset original(QStringLiteral("cds"));
    fillEveryType(original);
    Dataset copy(QStringLiteral("copia"));
    copy.loadFromBytes(original.saveToBytes());
    expectSameContent(original, copy);
    EXPECT_EQ(copy.fieldByName(QStringLiteral("VALOR")).def().size, 2);
    EXPECT_EQ(copy.fieldByName(QStringLiteral("VALOR")).def().precision, 15);
    EXPECT_TRUE(copy.fieldByName(QStringLiteral("FICHA")).def().required);
    // Saving the copy must give the same bytes as saving the original, so the written output
    // depends only on the content.
    EXPECT_EQ(copy.saveToBytes(), original.saveToBytes());
}

TEST(Packet, FileIsWrittenInPlaceWithoutLeftovers) {
    qarvel::test::TempDir dir;
    Dataset original;
    fillEveryType(original);
    const QString path = dir.file(QStringLiteral("VEREADOR_RO.XML"));
    // Saving twice to one path must leave only that file, with no temporary or backup file beside
    // it.
    original.saveToFile(path);
    original.saveToFile(path);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              QStringList({QStringLiteral("VEREADOR_RO.XML")}));
    Dataset copy;
    copy.loadFromFile(path);
    expectSameContent(original, copy);
}

TEST(Packet, SavesEveryStoredRowWhateverTheFilterAndIndex) {
    Dataset dataset;
    createWithRows(dataset, {{QStringLiteral("N"), FieldType::Integer}}, {{3}, {1}, {2}});
    dataset.setIndexFieldNames(QStringLiteral("N"));
    // Only the row with N = 1 stays visible, and edit then changes it to 4 without posting.
    dataset.setFilter(QStringLiteral("N = 1"));
    dataset.edit();
    dataset.fieldByName(QStringLiteral("N")).setAsInteger(4);
    Dataset copy;
    // saveToBytes posts the pending edit first. The packet keeps stored order 3,4,2, not index
    // order, and includes the rows the filter hides.
    copy.loadFromBytes(dataset.saveToBytes());
    EXPECT_EQ(dataset.state(), Dataset::State::Browse) << "the pending edit was posted";
    EXPECT_EQ(column(copy, QStringLiteral("N")).join(u','), QStringLiteral("3,4,2"));
}

TEST(Packet, NamesThatAreNotXmlNamesTravelAsFieldName) {
    Dataset dataset;
    // RowState is the same as the attribute that marks row states, VALOR TOTAL holds a space, and
    // 1A starts with a digit. Names like these are written in a fieldname attribute, and the names
    // must survive the round trip.
    createWithRows(dataset,
                   {{QStringLiteral("RowState"), FieldType::Integer},
                    {QStringLiteral("F0"), FieldType::Integer},
                    {QStringLiteral("VALOR TOTAL"), FieldType::Integer},
                    {QStringLiteral("1A"), FieldType::Integer}},
                   {{1, 2, 3, 4}});
    const QByteArray packet = dataset.saveToBytes();
    EXPECT_TRUE(packet.contains("fieldname=\"VALOR TOTAL\""));
    Dataset copy;
    copy.loadFromBytes(packet);
    EXPECT_EQ(copy.fieldNames(), dataset.fieldNames());
    expectSameContent(dataset, copy);
}

// As the accounting product writes them: Windows-1252 bytes without an encoding
// declaration, numeric character references, currency as r8 with SUBTYPE Money.
const char* const kProductPacket =
    "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"30\"/>"
    "<FIELD attrname=\"VALOR\" fieldtype=\"r8\" SUBTYPE=\"Money\"/>"
    "<FIELD attrname=\"TAXA\" fieldtype=\"fixed\" DECIMALS=\"6\" WIDTH=\"18\"/>"
    "<FIELD attrname=\"QTD\" fieldtype=\"i8\"/>"
    "<FIELD attrname=\"W\" fieldtype=\"string.uni\" WIDTH=\"20\"/>"
    "<FIELD attrname=\"OBS\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/>"
    "<FIELD attrname=\"DT\" fieldtype=\"dateTime\"/>"
    "</FIELDS><PARAMS LCID=\"1046\"/></METADATA><ROWDATA>"
    "<ROW NOME=\"Conceição Ângela\" VALOR=\"1234.5\" TAXA=\"0.123456\" QTD=\"9000000000\" "
    "W=\"&#231;&#128;\" OBS=\"%1\" DT=\"20230315T14:30:05000\"/>"
    "</ROWDATA></DATAPACKET>";

TEST(Packet, ReadsTheAccountingProductsWindows1252Packets) {
    // The memo is sent as base64 of its Windows-1252 bytes in a bin.hex Text field, and it fills
    // the %1 placeholder.
    const QByteArray memo = format::encodeWindows1252(QStringLiteral("Observação")).toBase64();
    const QString text = QString::fromUtf8(kProductPacket).arg(QString::fromLatin1(memo));
    // The packet must read the same as Windows-1252 bytes and as UTF-8. '1234.5' in an r8 Money
    // field becomes Currency 123450 cents, and fixed becomes Float. 9000000000 needs the 64-bit
    // i8. The reference &#128; reads as the euro sign, and the dateTime text is read as 14:30:05
    // UTC.
    for (const QByteArray& bytes : {format::encodeWindows1252(text), text.toUtf8()}) {
        Dataset dataset;
        dataset.loadFromBytes(bytes);
        EXPECT_EQ(dataset.fieldByName(QStringLiteral("NOME")).asString(),
                  QStringLiteral("Conceição Ângela"));
        EXPECT_EQ(dataset.fieldByName(QStringLiteral("VALOR")).type(), FieldType::Currency);
        EXPECT_EQ(dataset.fieldByName(QStringLiteral("VALOR")).asMoney(), Money::fromCents(123450));
        EXPECT_EQ(dataset.fieldByName(QStringLiteral("TAXA")).type(), FieldType::Float);
        EXPECT_DOUBLE_EQ(dataset.fieldByName(QStringLiteral("TAXA")).asFloat(), 0.123456);
        EXPECT_EQ(dataset.fieldByName(QStringLiteral("QTD")).asInteger(), 9000000000);
        EXPECT_EQ(dataset.fieldByName(QStringLiteral("W")).asString(), QStringLiteral("ç€"));
        EXPECT_EQ(dataset.fieldByName(QStringLiteral("OBS")).asString(),
                  QStringLiteral("Observação"));
        EXPECT_EQ(dataset.fieldByName(QStringLiteral("DT")).asDateTime(),
                  QDateTime(QDate(2023, 3, 15), QTime(14, 30, 5), Qt::UTC));
    }
}

TEST(Packet, ValidUtf8WinsOverTheDeclarationAndOtherBytesAreWindows1252) {
    const QByteArray body =
        "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"N\" fieldtype=\"string\" "
        "WIDTH=\"9\"/></FIELDS></METADATA><ROWDATA><ROW N=\"ação\"/></ROWDATA></DATAPACKET>";
    // UTF-8 bytes under an ISO-8859-1 declaration are still read as UTF-8.
    const QByteArray latin1Declared = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + body;
    // Windows-1252 bytes under a UTF-8 declaration are not valid UTF-8, so they are read as
    // Windows-1252.
    const QByteArray utf8Declared = "<?xml version='1.0' encoding='UTF-8'?>" +
                                    format::encodeWindows1252(QString::fromUtf8(body));
    // The third input starts with a UTF-8 byte order mark and has no declaration.
    for (const QByteArray& bytes : {latin1Declared, utf8Declared, "\xEF\xBB\xBF" + body}) {
        Dataset dataset;
        dataset.loadFromBytes(bytes);
        EXPECT_EQ(dataset.fieldByName(QStringLiteral("N")).asString(), QStringLiteral("ação"));
    }
}

// ALTERACOES.XML: rows 1 and 2 were loaded; row 1 was changed (rows 3 and 5, two edits in a
// row), row 2 deleted, row 4 inserted, and row 6 inserted and then changed.
QByteArray changeLogPacket() {
    QFile file(QStringLiteral(QARVEL_DATASET_TEST_DATA "/ALTERACOES.XML"));
    // If the file cannot be opened this returns empty bytes instead of throwing, so the load in
    // each test reports the problem.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(Packet, MergesTheChangeLogOnLoad) {
    Dataset dataset;
    dataset.loadFromBytes(changeLogPacket());
    // IDs 1, 3 and 4 remain: the deleted ID 2 is dropped, and each changed row shows its final
    // values.
    EXPECT_EQ(column(dataset, QStringLiteral("ID")).join(u','), QStringLiteral("1,3,4"));
    EXPECT_EQ(column(dataset, QStringLiteral("NOME")).join(u','),
              QStringLiteral("Ana Maria,Célia,Davi"));
    EXPECT_EQ(column(dataset, QStringLiteral("UF")).join(u','), QStringLiteral("AM,RO,PA"));
}

TEST(Packet, ChangeWithoutLogAppliesToTheOriginalBeforeIt) {
    QByteArray packet = changeLogPacket();
    // With the log, the deleted row and the insert rows removed, each remaining change row applies
    // to the row before it, leaving only ID 1 with NOME Ana Maria and UF AM.
    packet.replace("CHANGE_LOG=\"3 1 8 2 0 2 4 0 4 5 3 8 6 0 4 7 6 8\"", "");
    packet.replace("<ROW RowState=\"2\" ID=\"2\" NOME=\"Bruno\" UF=\"AC\"/>", "");
    packet.replace("<ROW RowState=\"4\" ID=\"4\" NOME=\"Davi\"/><ROW RowState=\"8\" UF=\"PA\"/>",
                   "");
    packet.replace("<ROW RowState=\"4\" ID=\"3\" NOME=\"Célia\" UF=\"RO\"/>", "");
    Dataset dataset;
    dataset.loadFromBytes(packet);
    EXPECT_EQ(column(dataset, QStringLiteral("NOME")).join(u','), QStringLiteral("Ana Maria"));
    EXPECT_EQ(column(dataset, QStringLiteral("UF")).join(u','), QStringLiteral("AM"));
}

TEST(Packet, DeclaredFieldsTakeTheirValuesFromThePacket) {
    Dataset source;
    createWithRows(source,
                   {{QStringLiteral("ANO"), FieldType::String, 4},
                    {QStringLiteral("VALOR"), FieldType::String, 10}},
                   {{QStringLiteral("2023"), QStringLiteral("10,5")}});
    const QByteArray packet = source.saveToBytes();

    Dataset typed(QStringLiteral("dsXML"));
    // Fields declared before loading keep their types: the packet's string '2023' becomes SmallInt
    // 2023, and '10,5', with a comma, becomes Float 10.5.
    typed.addField({QStringLiteral("ANO"), FieldType::SmallInt});
    typed.addField({QStringLiteral("VALOR"), FieldType::Float});
    typed.loadFromBytes(packet);
    EXPECT_EQ(typed.fieldByName(QStringLiteral("ANO")).asInteger(), 2023);
    EXPECT_DOUBLE_EQ(typed.fieldByName(QStringLiteral("VALOR")).asFloat(), 10.5);

    typed.close();
    typed.addField({QStringLiteral("MES"), FieldType::SmallInt});
    // A declared field that the packet lacks makes the load fail, with the dataset's name in the
    // message, and leaves the dataset closed.
    EXPECT_EQ(errorOf([&] { typed.loadFromBytes(packet); }),
              QStringLiteral("dsXML: Field 'MES' not found"));
    EXPECT_FALSE(typed.active());
}

TEST(Packet, EmptyDatasetKeepsItsFields) {
    Dataset dataset;
    // A dataset created with no rows must still save a packet whose field definitions load back
    // into an active, empty dataset.
    dataset.createDataSet(kEveryType);
    Dataset copy;
    copy.loadFromBytes(dataset.saveToBytes());
    EXPECT_TRUE(copy.active());
    EXPECT_TRUE(copy.isEmpty());
    EXPECT_EQ(copy.dataFieldDefs(), dataset.dataFieldDefs());
}

} // namespace
} // namespace qarvel::dataset
