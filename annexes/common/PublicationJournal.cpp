/*
 * Keeps a publication's files recoverable while its database row is still uncommitted. place
 * writes a small JSON journal beside the PDF, copies any previous PDF to "<name>.anterior", then
 * writes the new PDF; finish deletes the copy and the journal, and undo puts the previous PDF back
 * (or removes the new one) before deleting the journal. pending reads the journals left in a
 * folder back into entries, and settle compares the PDF on disk with the row bytes to choose
 * finish or undo. The journal is always written before either PDF is touched, so an interruption
 * at any later step leaves a journal that describes it.
 */
#include "annexes/common/PublicationJournal.h"

#include "data/error/Errors.h"
#include "data/files/SystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace qarvel::annexes {

namespace {

const QString kJournalSuffix = QStringLiteral(".publicando");
const QString kPreviousSuffix = QStringLiteral(".anterior");
// Journals larger than this are treated as unreadable by readJournal and left where they are.
constexpr qint64 kMaxJournalBytes = 64 * 1024;

data::AppError fileError(const QString& what, const QString& path, const QString& reason) {
    return data::AppError(data::AppError::Kind::Other,
                          what + path + QStringLiteral(": ") + files::explainSystemText(reason));
}

// QSaveFile writes to a temporary file and replaces `path` only on commit, so a failed or short
// write leaves the old content of `path` intact.
void writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw fileError(QStringLiteral("Não foi possível gravar o arquivo "), path,
                        file.errorString());
}

// A missing file gives nullopt rather than an error, so callers can tell "no file" apart from
// "file cannot be read".
std::optional<QByteArray> readFile(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw fileError(QStringLiteral("Não foi possível ler o arquivo "), path,
                        file.errorString());
    return file.readAll();
}

// Puts `from` in the place of `to` in one step, replacing it.
void replaceFile(const QString& from, const QString& to) {
    // std::rename is used because QFile::rename does not overwrite an existing destination; errno
    // holds the reason when it fails.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw fileError(QStringLiteral("Não foi possível repor o arquivo "), to,
                        qt_error_string(errno));
}

// A file that is already gone is not an error, so undo can run after a step that never created the
// PDF.
void removeFile(const QString& path) {
    QFile file(path);
    if (file.exists() && !file.remove())
        throw fileError(QStringLiteral("Não foi possível apagar o arquivo "), path,
                        file.errorString());
}

// The keys must match those readJournal requires; a journal written with other names is skipped by
// pending.
QByteArray journalText(const PublicationJournal::Entry& entry) {
    QJsonObject object;
    object.insert(QStringLiteral("EXERCICIO"), entry.key.exercise);
    object.insert(QStringLiteral("ENTIDADE"), entry.key.entity);
    object.insert(QStringLiteral("GRUPO"), entry.key.group);
    object.insert(QStringLiteral("SUBGRUPO"), entry.key.subgroup);
    object.insert(QStringLiteral("CODIGOREL"), entry.key.reportCode);
    object.insert(QStringLiteral("PERIODO"), entry.key.period);
    object.insert(QStringLiteral("ANTERIOR"), entry.hadPrevious);
    return QJsonDocument(object).toJson();
}

// Any field that is missing or has the wrong JSON type yields nullopt, and pending then leaves
// that journal alone.
std::optional<PublicationJournal::Entry> readJournal(const QString& journal) {
    QFile file(journal);
    if (file.size() > kMaxJournalBytes || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    for (const char* key : {"EXERCICIO", "ENTIDADE", "GRUPO", "SUBGRUPO", "CODIGOREL", "PERIODO"}) {
        if (!object.value(QLatin1String(key)).isString())
            return std::nullopt;
    }
    if (!object.value(QStringLiteral("ANTERIOR")).isBool())
        return std::nullopt;
    PublicationJournal::Entry entry;
    // The PDF name is derived from the journal's own path rather than stored:
    // "ANEXO_05_IN13_03.PDF.publicando" minus the 11 characters of the suffix gives
    // "ANEXO_05_IN13_03.PDF".
    entry.pdfFile = journal.chopped(kJournalSuffix.size());
    entry.key.exercise = object.value(QStringLiteral("EXERCICIO")).toString();
    entry.key.entity = object.value(QStringLiteral("ENTIDADE")).toString();
    entry.key.group = object.value(QStringLiteral("GRUPO")).toString();
    entry.key.subgroup = object.value(QStringLiteral("SUBGRUPO")).toString();
    entry.key.reportCode = object.value(QStringLiteral("CODIGOREL")).toString();
    entry.key.period = object.value(QStringLiteral("PERIODO")).toString();
    entry.hadPrevious = object.value(QStringLiteral("ANTERIOR")).toBool();
    return entry;
}

} // namespace

QString PublicationJournal::journalFile(const QString& pdfFile) {
    return pdfFile + kJournalSuffix;
}

QString PublicationJournal::previousFile(const QString& pdfFile) {
    return pdfFile + kPreviousSuffix;
}

std::vector<PublicationJournal::Entry> PublicationJournal::pending(const QString& folder) {
    std::vector<Entry> entries;
    const QFileInfoList journals = QDir(folder).entryInfoList(
        {QStringLiteral("*") + kJournalSuffix}, QDir::Files, QDir::Time | QDir::Reversed);
    for (const QFileInfo& journal : journals) {
        if (const std::optional<Entry> entry = readJournal(journal.absoluteFilePath()))
            entries.push_back(*entry);
    }
    return entries;
}

void PublicationJournal::place(const Entry& entry, const QByteArray& pdf) {
    // If the journal cannot be written, nothing else has changed yet and the error propagates
    // without an undo.
    writeFile(journalFile(entry.pdfFile), journalText(entry));
    try {
        if (entry.hadPrevious) {
            const std::optional<QByteArray> previous = readFile(entry.pdfFile);
            writeFile(previousFile(entry.pdfFile), previous.value_or(QByteArray()));
        }
        writeFile(entry.pdfFile, pdf);
    } catch (const data::AppError&) {
        // A failing undo is swallowed so that the original error is the one rethrown; the journal
        // remains for a later settle.
        try {
            undo(entry);
        } catch (const data::AppError&) {
            // The journal stays: the next publication or start puts the files right.
        }
        throw;
    }
}

void PublicationJournal::finish(const Entry& entry) {
    // Left-overs only cost space: the next publication or start finishes them.
    QFile::remove(previousFile(entry.pdfFile));
    QFile::remove(journalFile(entry.pdfFile));
}

void PublicationJournal::undo(const Entry& entry) {
    const QString previous = previousFile(entry.pdfFile);
    // The copy may not exist yet when place failed before writing it; in that case the PDF on disk
    // is left untouched.
    if (!entry.hadPrevious)
        removeFile(entry.pdfFile);
    else if (QFileInfo::exists(previous))
        replaceFile(previous, entry.pdfFile);
    // The journal is removed last, so a failure while restoring keeps it for the next attempt.
    removeFile(journalFile(entry.pdfFile));
}

void PublicationJournal::settle(const Entry& entry, const std::vector<QByteArray>& rowPdfs) {
    const std::optional<QByteArray> published = readFile(entry.pdfFile);
    // Several rows can match the key, for instance one with this period and one with none.
    // Matching the bytes of any of them counts as committed, and a missing PDF never does.
    const bool committed =
        published && std::find(rowPdfs.begin(), rowPdfs.end(), *published) != rowPdfs.end();
    if (committed)
        finish(entry);
    else
        undo(entry);
}

} // namespace qarvel::annexes
