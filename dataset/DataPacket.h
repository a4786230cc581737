#pragma once

#include <QByteArray>
#include <QString>

namespace qarvel::dataset {

class Dataset;

// How much a packet may hold before reading refuses it: documents and register files are
// small, and a damaged or hostile file must not exhaust memory.
struct PacketLimits {
    qint64 maxBytes = 32 * 1024 * 1024;
    // Rows times fields.
    qint64 maxValues = 8 * 1000 * 1000;
};

// Reads a client-dataset XML data packet (DATAPACKET, METADATA/FIELDS, ROWDATA/ROW, change-log
// row states merged) into `dataset`, replacing its rows as Dataset::loadRows does. The bytes
// are read as UTF-8, or as Windows-1252 when they are not valid UTF-8. `source` names the file
// or document in error messages. A damaged packet throws data::AppError with a Portuguese
// message and leaves the dataset as it was.
void readPacket(Dataset& dataset, const QByteArray& bytes, const QString& source = QString(),
                const PacketLimits& limits = PacketLimits());
// Posts a pending edit and writes every stored row (filter aside) as a UTF-8 XML packet.
QByteArray writePacket(Dataset& dataset);

void readPacketFile(Dataset& dataset, const QString& path,
                    const PacketLimits& limits = PacketLimits());
// Written to a temporary file in the same folder and renamed into place.
void writePacketFile(Dataset& dataset, const QString& path);

} // namespace qarvel::dataset
