#pragma once

#include <QString>

namespace qarvel::package {

// Where a package is written: a staging folder beside the chosen one ("<folder>.incompleto"),
// which takes the chosen folder's name only when commit() is called, replacing a package made
// before. Until then the chosen folder is left as it was, and the staging folder is removed
// when this ends without a commit (cancel, stop, failure), so a half-written package is never
// found under the chosen name.
class PackageFolder {
public:
    // Throws data::AppError when the folder holds something that is not a package or the
    // staging folder cannot be made. `marker` is a file every package holds.
    PackageFolder(const QString& folder, const QString& marker);
    ~PackageFolder();
    PackageFolder(const PackageFolder&) = delete;
    PackageFolder& operator=(const PackageFolder&) = delete;

    // The folder files go into now.
    QString path() const { return m_staging; }
    QString filePath(const QString& name) const;
    // Moves the staging folder to the chosen name; throws data::AppError when it cannot.
    void commit();

    static QString stagingPath(const QString& folder);

private:
    QString m_folder;
    QString m_staging;
    bool m_committed = false;
};

} // namespace qarvel::package
