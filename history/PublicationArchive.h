#pragma once

#include "history/SourceTotals.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qarvel::history {

// One publication as the archive keeps it.
struct ArchiveEntry {
    // "<yyyyMMdd-HHmmss-zzz>-<first 12 of the PDF's SHA-256>", in publication order
    QString id;
    QString code; // publication code, "05_IN13"
    QString title;
    QString year;
    QString month;  // of the published file's name, "03"
    QString period; // of the portal's row, "03" or "12"
    QString entity; // as selected; empty = all
    QString publishedEntity;
    QString linkGroup;
    QString linkCode;
    QString fileName; // the published PDF's name
    QString sha256;   // of the PDF
    QString linesHash;
    QString systemUser;
    QString databaseUser;
    QString version;
    QDateTime when; // UTC
    QStringList lines;
    std::vector<SourceTotal> totals;

    // Whether `other` was published for the same annex, month, entity and link.
    bool sameSelection(const ArchiveEntry& other) const;
};

// Every publication of a year, beside its published PDFs: "HISTORICO/<code>_<month>/" holds,
// per publication, a copy of the PDF ("<id>.PDF") and its record ("<id>.json"). Both are
// written to a temporary file and renamed into place, the PDF first: a record exists only
// with its PDF, and a publication that failed gets none.
class PublicationArchive {
public:
    explicit PublicationArchive(QString folder) : m_folder(std::move(folder)) {}

    const QString& folder() const { return m_folder; }
    // Keeps `pdf` and its record; fills the entry's id and SHA-256. Throws data::AppError.
    void add(ArchiveEntry& entry, const QByteArray& pdf) const;
    // The publications of a month (every annex, or one code), oldest first; a record that
    // cannot be read is left out.
    std::vector<ArchiveEntry> entries(const QString& month, const QString& code = QString()) const;
    // The last publication with the selection of `like` (its code, month, entity and link).
    std::optional<ArchiveEntry> last(const ArchiveEntry& like) const;
    // The archived copy of an entry's PDF.
    QString pdfPath(const ArchiveEntry& entry) const;

private:
    QString entryFolder(const QString& code, const QString& month) const;

    QString m_folder;
};

// The user the system runs under (USER or USERNAME).
QString systemUserName();

} // namespace qarvel::history
