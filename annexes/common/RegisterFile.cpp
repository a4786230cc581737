#include "annexes/common/RegisterFile.h"

#include "data/error/Errors.h"
#include "dataset/DataPacket.h"
#include "dataset/Dataset.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace qarvel::annexes {

namespace {

[[noreturn]] void cannotWrite(const QString& path, const QString& reason) {
    throw data::AppError(data::AppError::Kind::Other,
                         QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2. O arquivo "
                                        "anterior foi mantido.")
                             .arg(path, reason));
}

// Replaces `path` with `bytes` through a temporary file in the same folder; `halfway` runs
// when half of the bytes are written and `written` before the rename.
void replaceFile(const QString& path, const QByteArray& bytes, const std::function<void()>& halfway,
                 const std::function<void()>& written) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        cannotWrite(path, file.errorString());
    const qsizetype half = bytes.size() / 2;
    if (file.write(bytes.constData(), half) != half)
        cannotWrite(path, file.errorString());
    if (halfway)
        halfway();
    if (file.write(bytes.constData() + half, bytes.size() - half) != bytes.size() - half)
        cannotWrite(path, file.errorString());
    if (written)
        written();
    if (!file.commit())
        cannotWrite(path, file.errorString());
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw data::AppError(data::AppError::Kind::Other,
                             QStringLiteral("Não foi possível ler o arquivo \"%1\": %2.")
                                 .arg(path, file.errorString()));
    return file.readAll();
}

} // namespace

bool RegisterFile::exists() const {
    return QFileInfo(m_path).isFile();
}

void RegisterFile::step(SaveStep point) const {
    if (onSaveStep)
        onSaveStep(point);
}

void RegisterFile::load(dataset::Dataset& dataset) const {
    try {
        dataset::readPacketFile(dataset, m_path);
    } catch (const data::AppError& error) {
        QString text =
            error.text() + QStringLiteral("\nO arquivo \"%1\" não foi alterado.").arg(m_path);
        if (QFileInfo(backupPath()).isFile())
            text += QStringLiteral(" A cópia anterior está em \"%1\".").arg(backupPath());
        throw data::AppError(data::AppError::Kind::Other, text);
    }
}

void RegisterFile::save(dataset::Dataset& dataset) const {
    const QByteArray bytes = dataset::writePacket(dataset);
    if (exists()) {
        replaceFile(backupPath(), readAll(m_path), {}, {});
        step(SaveStep::BackupWritten);
    }
    replaceFile(
        m_path, bytes, [this] { step(SaveStep::HalfWritten); },
        [this] { step(SaveStep::Written); });
    step(SaveStep::Replaced);
}

bool RegisterFile::holds(dataset::Dataset& dataset) const {
    return exists() && readAll(m_path) == dataset::writePacket(dataset);
}

} // namespace qarvel::annexes
