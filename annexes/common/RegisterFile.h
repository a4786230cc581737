#pragma once

#include <QString>

#include <functional>

namespace qarvel::dataset {
class Dataset;
}

namespace qarvel::annexes {

// A register file of the user's own typing (the councillors' subsidies, the typed data of
// Annexes 06 and 24), kept nowhere else. Reading never changes it; a save replaces it
// atomically and keeps the previous file beside it as "<name>.BAK", so a crash at any moment
// leaves the old file or the new one, whole.
class RegisterFile {
public:
    // The points of a save, for tests that stop a save there.
    enum class SaveStep {
        BackupWritten, // the previous file is the backup; the file is still the old one
        HalfWritten,   // half of the new content is in the temporary file
        Written,       // the temporary file holds everything, not yet renamed into place
        Replaced,      // the new file is in place
    };

    explicit RegisterFile(QString path) : m_path(std::move(path)) {}

    const QString& path() const { return m_path; }
    QString backupPath() const { return m_path + QStringLiteral(".BAK"); }
    bool exists() const;

    // Loads every row into `dataset`, replacing its rows. A file that does not read throws
    // data::AppError naming it and saying it was left as it is; the dataset stays as it was.
    void load(dataset::Dataset& dataset) const;
    // Writes every stored row of `dataset` (filter aside), a pending edit posted first.
    void save(dataset::Dataset& dataset) const;
    // Whether the file holds exactly what save() would write now.
    bool holds(dataset::Dataset& dataset) const;

    std::function<void(SaveStep)> onSaveStep;

private:
    void step(SaveStep point) const;

    QString m_path;
};

} // namespace qarvel::annexes
