/*
 * Writes a package under a staging name and renames it into place only on commit, so the chosen
 * name holds either the earlier package or the whole new one. The constructor checks that the
 * chosen folder is free, empty or already a package, then clears and creates
 * "<folder>.incompleto". commit() moves any earlier package aside to "<folder>.anterior", renames
 * the staging folder to the chosen name and deletes the aside copy. Without a commit, the
 * destructor removes the staging folder.
 */
#include "package/PackageFolder.h"

#include "data/error/Errors.h"

#include <QDir>
#include <QFileInfo>

namespace qarvel::package {

namespace {

data::AppError folderError(const QString& text) {
    return data::AppError(data::AppError::Kind::Other, text);
}

} // namespace

// The path is made absolute and cleaned first, so "saida/" and "./saida" run from /tmp both give
// "/tmp/saida.incompleto".
QString PackageFolder::stagingPath(const QString& folder) {
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) + QStringLiteral(".incompleto");
}

PackageFolder::PackageFolder(const QString& folder, const QString& marker)
    : m_folder(QDir::cleanPath(QFileInfo(folder).absoluteFilePath())),
      m_staging(stagingPath(folder)) {
    const QFileInfo target(m_folder);
    if (target.exists()) {
        const QDir existing(m_folder);
        // A folder is refused when the name is a plain file, or when the folder has content but no
        // marker file; nothing has been created or removed at that point.
        if (!target.isDir() ||
            (!existing.isEmpty() && !QFileInfo::exists(existing.filePath(marker))))
            throw folderError(QStringLiteral("A pasta %1 já existe e não é um pacote do QARVEL: "
                                             "escolha uma pasta nova ou vazia.")
                                  .arg(QDir::toNativeSeparators(m_folder)));
    }
    // A staging folder left by a run that was killed holds nothing worth keeping.
    QDir(m_staging).removeRecursively();
    // mkpath also makes missing parent folders.
    if (!QDir().mkpath(m_staging))
        throw folderError(QStringLiteral("Não é possível criar a pasta %1.")
                              .arg(QDir::toNativeSeparators(m_staging)));
}

// A commit that throws leaves m_committed false, so the staging folder is removed here after a
// failed rename too.
PackageFolder::~PackageFolder() {
    if (!m_committed)
        QDir(m_staging).removeRecursively();
}

QString PackageFolder::filePath(const QString& name) const {
    return QDir(m_staging).filePath(name);
}

void PackageFolder::commit() {
    // The earlier package is moved aside rather than deleted so it can be put back if the next
    // rename fails; a leftover ".anterior" is cleared first so the rename has a free target.
    const QString previous = m_folder + QStringLiteral(".anterior");
    QDir(previous).removeRecursively();
    const bool replacing = QFileInfo::exists(m_folder);
    if (replacing && !QDir().rename(m_folder, previous))
        throw folderError(QStringLiteral("Não foi possível substituir o pacote anterior em %1: a "
                                         "pasta está em uso?")
                              .arg(QDir::toNativeSeparators(m_folder)));
    if (!QDir().rename(m_staging, m_folder)) {
        // The earlier package returns to the chosen name before the error is thrown.
        if (replacing)
            QDir().rename(previous, m_folder);
        throw folderError(QStringLiteral("Não foi possível dar ao pacote o nome %1.")
                              .arg(QDir::toNativeSeparators(m_folder)));
    }
    m_committed = true;
    // A ".anterior" that survives this removal is cleared at the start of the next commit.
    QDir(previous).removeRecursively();
}

} // namespace qarvel::package
