/*
 * Turns the bytes of an XML data packet into field definitions and rows for a Dataset. read checks
 * the size and the leading '<', brings the text to UTF-8, then walks DATAPACKET, where METADATA
 * must come before ROWDATA. FIELD elements fill m_fields, the PARAMS CHANGE_LOG fills m_originals,
 * and each ROW becomes a PacketRow whose attributes are matched to fields by attrname. mergedRows
 * then folds modified rows into the rows they change and drops deleted ones. Every problem throws
 * through failPacket with a Portuguese detail, so readPacket loads nothing from a damaged packet.
 */
#include "data/format/Windows1252.h"
#include "dataset/DataPacket.h"
#include "dataset/Dataset.h"
#include "dataset/PacketFormat.h"

#include <QBuffer>
#include <QHash>
#include <QXmlStreamReader>

#include <map>

namespace qarvel::dataset {

namespace {

// Row states of the change log, as bits.
constexpr int kRowOriginal = 1;
// A row keeps its own place unless its state has the Modified bit, which folds it into the row it
// changes, or the Deleted bit, which drops it or the row it was folded into. kRowOriginal only
// marks a row that a later change without a logged original may attach to.
constexpr int kRowDeleted = 2;
constexpr int kRowModified = 8;

// Element names are compared without case, so both rowdata and ROWDATA are accepted.
bool named(const QXmlStreamReader& xml, QLatin1String name) {
    return xml.name().compare(name, Qt::CaseInsensitive) == 0;
}

// present is filled only for rows with the Modified bit; elsewhere it stays empty and mergedRows
// never reads it.
struct PacketRow {
    std::vector<Cell> cells;
    std::vector<bool> present; // for modified rows: the fields they change
    int state = 0;
};

class PacketReader {
public:
    PacketReader(const QString& source, const PacketLimits& limits)
        : m_source(source), m_limits(limits) {}

    // The size limit is checked on the raw bytes before anything is copied or decoded, and the '<'
    // check rejects non-XML content with its own message before the XML reader could report a
    // vaguer one.
    void read(const QByteArray& bytes) {
        if (bytes.size() > m_limits.maxBytes)
            fail(tooLarge(bytes.size(), m_limits));
        // The UTF-8 byte order mark is removed so that the whitespace scan and the declaration
        // check see the first character of the XML.
        const bool byteOrderMark = bytes.startsWith("\xEF\xBB\xBF");
        const QByteArray content = byteOrderMark ? bytes.sliced(3) : bytes;
        qsizetype start = 0;
        while (start < content.size() && QChar::isSpace(uchar(content[start])))
            ++start;
        if (start >= content.size() || content[start] != '<')
            fail(QStringLiteral("o conteúdo não é XML (talvez esteja no formato binário, que "
                                "este programa não lê)"));
        // Valid UTF-8 is read as UTF-8 whatever the declaration says; anything else is the
        // accounting product's Windows-1252, handed on as UTF-8 without the declaration that
        // named its encoding.
        const bool utf8 = content.isValidUtf8();
        QByteArray xmlBytes = content;
        // The declaration is dropped whenever the text is re-encoded or names another encoding,
        // because if it stayed the XML reader would decode these UTF-8 bytes in the named
        // encoding. For example, valid UTF-8 declared with encoding="ISO-8859-1" is kept as UTF-8
        // and loses only its declaration.
        if (!utf8 || declaresOtherEncoding(content)) {
            const QString text =
                utf8 ? QString::fromUtf8(content) : format::decodeWindows1252(content);
            xmlBytes = withoutDeclaration(text).toUtf8();
        }
        // Through a device the XML reader decodes a piece at a time, which is much faster on
        // large packets than handing it everything at once.
        QBuffer device(&xmlBytes);
        device.open(QIODevice::ReadOnly);
        QXmlStreamReader xml(&device);
        // A stream error is checked before the field count, so a truncated packet reports its line
        // and column rather than a missing field list.
        readDocument(xml);
        if (xml.hasError())
            failXml(xml);
        // This is also reached when the packet has METADATA but no FIELD inside it.
        if (m_fields.empty())
            fail(QStringLiteral("o pacote não declara campos"));
    }

    // The definitions come in declaration order, which is the same order as each row's cells.
    std::vector<FieldDef> fieldDefs() const {
        std::vector<FieldDef> defs;
        for (const PacketField& field : m_fields)
            defs.push_back(field.def);
        return defs;
    }

    // The rows with the change log applied: changes land on their original rows, deleted
    // rows go away.
    std::vector<std::vector<Cell>> mergedRows() {
        // root[i] is the row whose cells row i ends up in. That is the row itself, or for a
        // modification the head of its chain. Example: row 0 is an original, row 1 modifies row 0
        // and row 2 modifies row 1. Then root[1]=0, and originalOf(2)=1 gives the target
        // root[1]=0, so both changes land on row 0 and only row 0 survives.
        const std::size_t count = m_rows.size();
        std::vector<std::size_t> root(count);
        std::vector<bool> alive(count, true);
        for (std::size_t i = 0; i < count; ++i) {
            PacketRow& row = m_rows[i];
            root[i] = i;
            if (row.state & kRowModified) {
                const std::size_t target = root[originalOf(i)];
                for (std::size_t f = 0; f < row.cells.size(); ++f) {
                    // Only the fields the modifying row carried overwrite the target, so fields it
                    // left out keep the original's value.
                    if (row.present[f])
                        m_rows[target].cells[f] = std::move(row.cells[f]);
                }
                root[i] = target;
                alive[i] = false;
            }
            // A deletion marks the root as dead, so deleting a modification row removes the
            // original it changed. A row that is both modified and deleted first passes on its
            // values and then removes the target.
            if (row.state & kRowDeleted)
                alive[root[i]] = false;
        }
        std::vector<std::vector<Cell>> rows;
        // Survivors keep their order in the file. Their cells are moved out, so the merged rows
        // can be taken only once per read.
        for (std::size_t i = 0; i < count; ++i) {
            if (alive[i])
                rows.push_back(std::move(m_rows[i].cells));
        }
        return rows;
    }

private:
    [[noreturn]] void fail(const QString& detail) const { failPacket(m_source, detail); }

    // Every kind of message ends with the line and column where the XML reader stopped.
    [[noreturn]] void failXml(const QXmlStreamReader& xml) const {
        QString what;
        switch (xml.error()) {
        case QXmlStreamReader::PrematureEndOfDocumentError:
            what = QStringLiteral("o conteúdo termina antes do fim do pacote (arquivo truncado)");
            break;
        case QXmlStreamReader::CustomError:
            what = xml.errorString();
            break;
        default:
            what = QStringLiteral("XML mal formado");
            break;
        }
        fail(what + QStringLiteral(" na linha ") + QString::number(xml.lineNumber()) +
             QStringLiteral(", coluna ") + QString::number(xml.columnNumber()));
    }

    // The text after its XML declaration, if it has one.
    static QStringView withoutDeclaration(const QString& text) {
        // Only a declaration at the very start is removed, and without a closing "?>" the text is
        // returned whole. The returned view points into text, which must outlive it.
        if (!text.startsWith(QLatin1String("<?xml")))
            return text;
        const qsizetype end = text.indexOf(QLatin1String("?>"));
        return end < 0 ? QStringView(text) : QStringView(text).sliced(end + 2);
    }

    // True when the XML declaration names an encoding other than UTF-8.
    static bool declaresOtherEncoding(QByteArrayView content) {
        // Only the first 200 bytes are searched. The name is taken between the first character
        // after "encoding" and any following '=' or spaces, and the next occurrence of that same
        // quote character, then lowercased. Example: encoding='WINDOWS-1252' gives windows-1252,
        // so the result is true. No encoding at all, or "UTF-8", gives false.
        if (!content.startsWith("<?xml"))
            return false;
        const QByteArrayView head = content.first(std::min<qsizetype>(content.size(), 200));
        const qsizetype end = head.indexOf("?>");
        const QByteArray declaration = head.first(end < 0 ? head.size() : end).toByteArray();
        qsizetype at = declaration.indexOf("encoding");
        if (at < 0)
            return false;
        at += 8;
        while (at < declaration.size() && (declaration[at] == '=' || declaration[at] == ' '))
            ++at;
        if (at >= declaration.size())
            return false;
        const char quote = declaration[at];
        const qsizetype close = declaration.indexOf(quote, at + 1);
        const QByteArray name = declaration.mid(at + 1, close < 0 ? -1 : close - at - 1).toLower();
        return name != "utf-8" && name != "utf8";
    }

    void readDocument(QXmlStreamReader& xml) {
        // An empty document returns here, and read then reports the stream's error or the missing
        // fields.
        if (!xml.readNextStartElement())
            return;
        if (!named(xml, QLatin1String("DATAPACKET")))
            fail(QStringLiteral("falta o elemento DATAPACKET"));
        bool metadata = false;
        // Other children of DATAPACKET are skipped. ROWDATA before METADATA is refused because row
        // attributes can only be matched to fields that are already declared.
        while (xml.readNextStartElement()) {
            if (named(xml, QLatin1String("METADATA"))) {
                readMetadata(xml);
                metadata = true;
            } else if (named(xml, QLatin1String("ROWDATA"))) {
                if (!metadata)
                    fail(QStringLiteral("ROWDATA antes de METADATA"));
                readRows(xml);
            } else {
                xml.skipCurrentElement();
            }
        }
        // An XML error takes precedence over a missing METADATA; read reports the error through
        // failXml.
        if (!xml.hasError() && !metadata)
            fail(QStringLiteral("falta o elemento METADATA"));
    }

    void readMetadata(QXmlStreamReader& xml) {
        while (xml.readNextStartElement()) {
            if (named(xml, QLatin1String("FIELDS"))) {
                // readField reads only the attributes, so every child, FIELD or not, is skipped
                // here to move past its content and end tag.
                while (xml.readNextStartElement()) {
                    if (named(xml, QLatin1String("FIELD")))
                        readField(xml);
                    xml.skipCurrentElement();
                }
            } else if (named(xml, QLatin1String("PARAMS"))) {
                readChangeLog(xml.attributes().value(QLatin1String("CHANGE_LOG")));
                xml.skipCurrentElement();
            } else {
                xml.skipCurrentElement();
            }
        }
    }

    void readField(const QXmlStreamReader& xml) {
        const QXmlStreamAttributes attributes = xml.attributes();
        // attrname is the key that row attributes use. fieldname, when present, is the dataset
        // name; otherwise the attrname serves as both.
        const QString attrName = attributes.value(QLatin1String("attrname")).toString();
        QString name = attributes.value(QLatin1String("fieldname")).toString();
        if (name.isEmpty())
            name = attrName;
        if (attrName.isEmpty())
            fail(QStringLiteral("um campo não tem nome (attrname)"));
        FieldAttributes attrs;
        attrs.fieldType = attributes.value(QLatin1String("fieldtype")).toString();
        attrs.subtype = attributes.value(QLatin1String("SUBTYPE")).toString();
        attrs.width = attributes.value(QLatin1String("WIDTH")).toInt();
        attrs.decimals = attributes.value(QLatin1String("DECIMALS")).toInt();
        // Only the text "true", in any case, makes a field required; any other value, or no
        // attribute, means not required.
        const bool required = attributes.value(QLatin1String("required"))
                                  .compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        std::optional<PacketField> field = fieldFromAttributes(name, attrs, required);
        if (!field)
            fail(QStringLiteral("o campo ") + name + QStringLiteral(" tem o tipo desconhecido \"") +
                 attrs.fieldType + u'"');
        field->attrName = attrName;
        // A field is refused as a duplicate when its attrname matches exactly, which would make
        // row attributes ambiguous, or when its field name matches ignoring case.
        for (const PacketField& other : m_fields) {
            if (other.attrName == attrName ||
                other.def.name.compare(name, Qt::CaseInsensitive) == 0)
                fail(QStringLiteral("o campo ") + name + QStringLiteral(" aparece duas vezes"));
        }
        m_fields.push_back(std::move(*field));
    }

    void readChangeLog(QStringView text) {
        // CHANGE_LOG is a flat list of triples: a record number, its original record number, and a
        // third number that is counted but not read. Both numbers are 1-based, and an original of
        // 0 or less records nothing. Example: "3 1 8" maps record 3 to record 1. If a record is
        // repeated, the last mapping wins.
        const QList<QStringView> numbers = text.split(u' ', Qt::SkipEmptyParts);
        if (numbers.size() % 3 != 0)
            fail(QStringLiteral("CHANGE_LOG incompleto"));
        for (qsizetype i = 0; i < numbers.size(); i += 3) {
            bool okRecord = false, okOriginal = false;
            const qint64 record = numbers[i].toLongLong(&okRecord);
            const qint64 original = numbers[i + 1].toLongLong(&okOriginal);
            if (!okRecord || !okOriginal)
                fail(QStringLiteral("CHANGE_LOG com número inválido"));
            if (original > 0)
                m_originals[record] = original;
        }
    }

    // The row a modified row changes: from the change log, else the closest earlier row that
    // is an original or an earlier change.
    std::size_t originalOf(std::size_t index) const {
        // Row index i is record i+1 in the log, hence the +1 and -1. The logged original must come
        // before the change. A log entry pointing forward or at the row itself fails, which also
        // keeps mergedRows from reading a root that is not set yet.
        const auto logged = m_originals.find(qint64(index) + 1);
        if (logged != m_originals.end()) {
            const qint64 original = logged->second - 1;
            if (original < 0 || std::size_t(original) >= index)
                fail(QStringLiteral("CHANGE_LOG aponta para um registro inexistente"));
            return std::size_t(original);
        }
        // Without a log entry, the nearest earlier row with the Original or Modified bit is taken,
        // walking back from index-1 down to 0.
        for (std::size_t i = index; i-- > 0;) {
            if (m_rows[i].state & (kRowOriginal | kRowModified))
                return i;
        }
        fail(QStringLiteral("registro alterado sem o registro original (linha ") +
             QString::number(index + 1) + u')');
    }

    void readRows(QXmlStreamReader& xml) {
        // fieldCount stays constant during ROWDATA because METADATA has to come first.
        const qint64 fieldCount = qint64(m_fields.size());
        while (xml.readNextStartElement()) {
            if (!named(xml, QLatin1String("ROW"))) {
                xml.skipCurrentElement();
                continue;
            }
            // The check runs before each row is read and counts values as rows times declared
            // fields. Example: maxValues 1000 with 10 fields allows 100 rows. The 101st row gives
            // 1010 > 1000 and fails with "mais de 100".
            if ((qint64(m_rows.size()) + 1) * fieldCount > m_limits.maxValues)
                fail(QStringLiteral("o pacote tem linhas demais (mais de ") +
                     QString::number(m_limits.maxValues / fieldCount) + QStringLiteral(")"));
            // readRow only takes the attributes, and skipCurrentElement then moves past any
            // content of ROW.
            readRow(xml.attributes());
            xml.skipCurrentElement();
        }
    }

    void readRow(const QXmlStreamAttributes& attributes) {
        PacketRow row;
        // Cells start as Cell(), so a field whose attribute is missing from the row reads as null.
        row.cells.resize(m_fields.size());
        // The member vector is reused from row to row and copied into the row only when the row is
        // a modification.
        std::vector<bool>& present = m_present;
        present.assign(m_fields.size(), false);
        const std::size_t number = m_rows.size() + 1;
        std::size_t expected = 0;
        for (const QXmlStreamAttribute& attribute : attributes) {
            const QStringView name = attribute.name();
            // Attributes usually come in field order, so the field after the last match is tried
            // first, and the whole list is searched only on a miss. With 50 fields in order, each
            // lookup takes one comparison instead of up to 50.
            std::size_t f = expected;
            if (f >= m_fields.size() || m_fields[f].attrName != name) {
                f = 0;
                while (f < m_fields.size() && m_fields[f].attrName != name)
                    ++f;
            }
            if (f == m_fields.size()) {
                // RowState is recognised only when no field has that attrname; isAttributeName in
                // the writer never produces that name.
                if (name == u"RowState") {
                    bool ok = false;
                    row.state = attribute.value().toInt(&ok);
                    if (!ok)
                        fail(QStringLiteral("RowState inválido na linha ") +
                             QString::number(number));
                    continue;
                }
                fail(QStringLiteral("a linha ") + QString::number(number) +
                     QStringLiteral(" tem o atributo ") + name.toString() +
                     QStringLiteral(", que nenhum campo declara"));
            }
            std::optional<Cell> value = parsePacketValue(attribute.value(), m_fields[f].codec);
            if (!value)
                fail(QStringLiteral("valor inválido \"") + attribute.value().left(40).toString() +
                     QStringLiteral("\" no campo ") + m_fields[f].def.name +
                     QStringLiteral(" da linha ") + QString::number(number));
            row.cells[f] = std::move(*value);
            present[f] = true;
            // expected moves to the field after the one just matched, so after an out-of-order
            // attribute the fast path follows the new position.
            expected = f + 1;
        }
        if (row.state & kRowModified)
            row.present = present;
        m_rows.push_back(std::move(row));
    }

    // Both members are references to readPacket's arguments, so a reader must not outlive them.
    const QString& m_source;
    const PacketLimits& m_limits;
    std::vector<PacketField> m_fields;
    std::vector<PacketRow> m_rows;
    std::map<qint64, qint64> m_originals;
    std::vector<bool> m_present; // the fields the row being read carries
};

} // namespace

void readPacket(Dataset& dataset, const QByteArray& bytes, const QString& source,
                const PacketLimits& limits) {
    // read either throws or leaves fields and rows ready, so loadRows is reached only for a packet
    // that read without failure.
    PacketReader reader(source, limits);
    reader.read(bytes);
    dataset.loadRows(reader.fieldDefs(), reader.mergedRows());
}

} // namespace qarvel::dataset
