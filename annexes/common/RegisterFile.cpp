/*
 * Reads and writes a hand-typed register file in the dataset packet format, keeping the previous
 * file as a backup. save() serializes the dataset first, copies the current file to backupPath()
 * through the same temporary-file replacement, then replaces the file itself, calling onSaveStep
 * between the stages. load() reads straight into a dataset without data fields, or into a scratch
 * dataset whose columns are then matched by name. Any read error comes back as one AppError that
 * also names the backup when one exists.
 */
#include "annexes/common/RegisterFile.h"

#include "data/error/Errors.h"
#include "dataset/DataPacket.h"
#include "dataset/Dataset.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace qarvel::annexes {

namespace {

// Throwing before commit() means QSaveFile never renames its temporary file into place, so the
// target keeps its old content, as the message says.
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
    // The split lets HalfWritten fire while the temporary file is only partly written: for 5
    // bytes, half is 2 and the second write covers the other 3.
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

// Maps the file's columns onto the register's by name: a file typed by hand may leave out
// some of them, which load empty, and keeps the type each column has in the file.
void loadColumns(dataset::Dataset& target, const dataset::Dataset& read) {
    // source and columns run in parallel: entry c is the register's c-th data field and the file
    // column that feeds it, or -1 when the file has none.
    std::vector<dataset::FieldDef> source;
    std::vector<int> columns;
    for (int i = 0; i < target.fieldCount(); ++i) {
        const dataset::Field& field = target.field(i);
        if (field.kind() != dataset::FieldKind::Data)
            continue;
        const dataset::Field* found = read.findField(field.name());
        // A found column keeps the file's definition, type included, under the register's field
        // name; a missing one borrows the register's own definition.
        dataset::FieldDef def = found ? found->def() : field.def();
        def.name = field.name();
        source.push_back(def);
        columns.push_back(found ? found->index() : -1);
    }
    std::vector<std::vector<dataset::Cell>> rows;
    rows.reserve(read.storedRowCount());
    for (std::size_t r = 0; r < read.storedRowCount(); ++r) {
        const std::vector<dataset::Cell>& stored = read.storedRow(r);
        // Cells whose column is -1 stay default-constructed, so they load empty.
        std::vector<dataset::Cell> row(columns.size());
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (columns[c] >= 0)
                row[c] = stored[std::size_t(columns[c])];
        }
        rows.push_back(std::move(row));
    }
    target.loadRows(source, std::move(rows));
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
        bool declared = false;
        // The scan stops at the first data field; a dataset with none takes the file's own
        // structure as read.
        for (int i = 0; i < dataset.fieldCount() && !declared; ++i)
            declared = dataset.field(i).kind() == dataset::FieldKind::Data;
        if (declared) {
            dataset::Dataset read(dataset.name());
            dataset::readPacketFile(read, m_path);
            loadColumns(dataset, read);
        } else {
            dataset::readPacketFile(dataset, m_path);
        }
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
        // The backup is a byte copy of the current file made by the same replacement, so a crash
        // while writing it leaves the old .BAK whole; with no current file no backup is made and
        // any old .BAK stays.
        replaceFile(backupPath(), readAll(m_path), {}, {});
        step(SaveStep::BackupWritten);
    }
    replaceFile(
        m_path, bytes, [this] { step(SaveStep::HalfWritten); },
        [this] { step(SaveStep::Written); });
    step(SaveStep::Replaced);
}

bool RegisterFile::holds(dataset::Dataset& dataset) const {
    // A byte comparison against a fresh serialization; a missing file never holds anything.
    return exists() && readAll(m_path) == dataset::writePacket(dataset);
}

} // namespace qarvel::annexes
