/*
 * Writes output either straight to an existing special file or through QSaveFile, which commits a
 * temporary file. On every failure the Qt error text is passed through explainSystemText.
 */
#include "data/files/OutputFile.h"

#include "data/files/SystemError.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace qarvel::files {

bool isSpecialFile(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !info.isFile() && !info.isDir();
}

std::optional<QString> writeOutputFile(const QString& path, const QByteArray& bytes) {
    if (isSpecialFile(path)) {
        QFile device(path);
        // Unbuffered sends the bytes straight to the device. A short write counts as a failure,
        // just like a failed open.
        if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
            device.write(bytes) != bytes.size())
            return explainSystemText(device.errorString());
        return std::nullopt;
    }
    QSaveFile file(path);
    // Only commit() puts the file in place. An earlier failure leaves the existing file untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return explainSystemText(file.errorString());
    return std::nullopt;
}

} // namespace qarvel::files
