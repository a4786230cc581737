#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qarvel::annexes {

// The row of TAB_TRANSP_WEB a publication writes, by the values that find it.
struct PublishedRowKey {
    QString exercise;
    QString entity;
    QString group;
    QString subgroup;
    QString reportCode;
    QString period;
};

// The files of a publication whose row is not committed yet. Before the new PDF takes its
// published name, a journal beside it ("<name>.publicando") names the row and says whether a
// previous PDF existed, kept meanwhile as "<name>.anterior". Whoever finds a journal later (a
// kill, a crash, a connection lost while committing) compares the PDF under its name with the
// row: the same bytes mean the row was committed and only the journal and the copy go;
// otherwise the previous PDF is put back (or the new one removed when there was none).
// Every step runs while the table is reserved, so no two publications touch these files at once.
class PublicationJournal {
public:
    struct Entry {
        QString pdfFile; // the published name
        PublishedRowKey key;
        bool hadPrevious = false;
    };

    static QString journalFile(const QString& pdfFile);
    static QString previousFile(const QString& pdfFile);

    // The journals left in `folder`, oldest first; a journal that cannot be read is left alone.
    static std::vector<Entry> pending(const QString& folder);

    // Writes the journal and the copy of the previous PDF, then puts `pdf` under its name.
    // When a step fails, what was done is undone and data::AppError tells why.
    static void place(const Entry& entry, const QByteArray& pdf);
    // The row holds the new PDF: the journal and the copy go.
    static void finish(const Entry& entry);
    // The row was not written: the previous PDF goes back (or the new one goes), then the
    // journal. Throws data::AppError when a file cannot be put back.
    static void undo(const Entry& entry);
    // Finishes or undoes a journal found later: `rowPdfs` are the PDFs the matching rows hold.
    static void settle(const Entry& entry, const std::vector<QByteArray>& rowPdfs);
};

} // namespace qarvel::annexes
