/*
 * Writes a Dataset's data fields and stored rows as an XML data packet in the form PacketReader
 * reads. packetFields gives each data field an attribute name: its own name when that works as an
 * XML attribute name, otherwise a generated "F<index>", with the real name carried in fieldname.
 * writePacket then emits METADATA with one FIELD per packet field and an empty PARAMS. It writes
 * one ROW per stored row, with an attribute for each non-null cell and no RowState or change log.
 */
#include "data/error/Errors.h"
#include "dataset/DataPacket.h"
#include "dataset/Dataset.h"
#include "dataset/PacketFormat.h"

#include <QSet>
#include <QXmlStreamWriter>

namespace qarvel::dataset {

namespace {

// A name usable as an XML attribute; other names travel in "fieldname".
bool isAttributeName(const QString& name) {
    if (name.isEmpty() || !(name[0].isLetter() || name[0] == u'_'))
        return false;
    // Names starting with "xml" are reserved in XML, and the reader would take RowState as the
    // row's state instead of a field.
    if (name.startsWith(QLatin1String("xml"), Qt::CaseInsensitive) ||
        name.compare(QLatin1String("RowState"), Qt::CaseInsensitive) == 0)
        return false;
    for (const QChar c : name) {
        if (!c.isLetterOrNumber() && c != u'_' && c != u'-' && c != u'.')
            return false;
    }
    return true;
}

std::vector<PacketField> packetFields(const Dataset& dataset) {
    std::vector<PacketField> fields;
    QSet<QString> used;
    // The first pass reserves every name that will be used as it is, so a generated name cannot
    // collide with a field that comes later. Example: the field at index 2 named "Valor total"
    // gets "F2", or "F2_" if some field is already named F2.
    for (int i = 0; i < dataset.fieldCount(); ++i) {
        const Field& field = dataset.field(i);
        if (field.kind() == FieldKind::Data && isAttributeName(field.name()))
            used.insert(field.name());
    }
    for (int i = 0; i < dataset.fieldCount(); ++i) {
        const Field& field = dataset.field(i);
        // Fields of other kinds are left out of the packet.
        if (field.kind() != FieldKind::Data)
            continue;
        PacketField packetField{field.def(), field.name(), codecOf(field.def())};
        if (!isAttributeName(field.name())) {
            QString attrName = QStringLiteral("F") + QString::number(i);
            while (used.contains(attrName))
                attrName += u'_';
            used.insert(attrName);
            packetField.attrName = attrName;
        }
        fields.push_back(std::move(packetField));
    }
    return fields;
}

} // namespace

QByteArray writePacket(Dataset& dataset) {
    if (!dataset.active())
        throw data::dataAccessError(
            QStringLiteral("Cannot perform this operation on a closed dataset"));
    dataset.checkBrowseMode();
    const std::vector<PacketField> fields = packetFields(dataset);
    std::vector<int> cellIndexes;
    for (const PacketField& field : fields)
        cellIndexes.push_back(dataset.fieldByName(field.def.name).index());

    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    // The writer fills a QByteArray with UTF-8 and declares it that way, so the reader passes the
    // bytes through without re-encoding.
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeStartElement(QStringLiteral("DATAPACKET"));
    xml.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    xml.writeStartElement(QStringLiteral("METADATA"));
    xml.writeStartElement(QStringLiteral("FIELDS"));
    for (const PacketField& field : fields) {
        const FieldAttributes attrs = attributesOf(field.def);
        xml.writeEmptyElement(QStringLiteral("FIELD"));
        xml.writeAttribute(QStringLiteral("attrname"), field.attrName);
        // fieldname is written only when it differs from attrname, which matches the reader's
        // fallback to attrname.
        if (field.attrName != field.def.name)
            xml.writeAttribute(QStringLiteral("fieldname"), field.def.name);
        xml.writeAttribute(QStringLiteral("fieldtype"), attrs.fieldType);
        if (attrs.decimals > 0)
            xml.writeAttribute(QStringLiteral("DECIMALS"), QString::number(attrs.decimals));
        if (attrs.width > 0)
            xml.writeAttribute(QStringLiteral("WIDTH"), QString::number(attrs.width));
        if (!attrs.subtype.isEmpty())
            xml.writeAttribute(QStringLiteral("SUBTYPE"), attrs.subtype);
        if (field.def.required)
            xml.writeAttribute(QStringLiteral("required"), QStringLiteral("true"));
    }
    xml.writeEndElement();
    xml.writeEmptyElement(QStringLiteral("PARAMS"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("ROWDATA"));
    for (std::size_t r = 0; r < dataset.storedRowCount(); ++r) {
        const std::vector<Cell>& cells = dataset.storedRow(r);
        xml.writeEmptyElement(QStringLiteral("ROW"));
        for (std::size_t f = 0; f < fields.size(); ++f) {
            const Cell& cell = cells[std::size_t(cellIndexes[f])];
            // Null cells are left out, and the reader reads a missing attribute as null, so nulls
            // survive the round trip.
            if (!isNull(cell))
                xml.writeAttribute(fields[f].attrName, formatPacketValue(cell, fields[f].codec));
        }
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

} // namespace qarvel::dataset
