/*
 * Reads a data packet from a file into a dataset and writes a dataset back as a packet file,
 * turning open and write failures into application errors that name the path.
 */
#include "data/error/Errors.h"
#include "dataset/DataPacket.h"
#include "dataset/PacketFormat.h"

#include <QFile>
#include <QSaveFile>

namespace qarvel::dataset {

void readPacketFile(Dataset& dataset, const QString& path, const PacketLimits& limits) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw data::AppError(data::AppError::Kind::Other,
                             QStringLiteral("Não foi possível abrir o arquivo \"") + path +
                                 QStringLiteral("\": ") + file.errorString());
    // Refused before reading, so a huge file never reaches memory.
    if (file.size() > limits.maxBytes)
        failPacket(path, tooLarge(file.size(), limits));
    readPacket(dataset, file.readAll(), path, limits);
}

void writePacketFile(Dataset& dataset, const QString& path) {
    const QByteArray bytes = writePacket(dataset);
    // The packet is built before the file is opened. QSaveFile writes to a temporary file that
    // replaces the target only on commit, so a failed write leaves any existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw data::AppError(data::AppError::Kind::Other,
                             QStringLiteral("Não foi possível gravar o arquivo \"") + path +
                                 QStringLiteral("\": ") + file.errorString());
}

} // namespace qarvel::dataset
