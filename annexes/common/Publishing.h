#pragma once

#include "annexes/common/PublicationJournal.h"
#include "annexes/common/RunResult.h"
#include "data/Interaction.h"
#include "data/Tdm.h"
#include "data/firebird/Transaction.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace qarvel::annexes {

// Publishing a printed annex to the transparency portal: the PDF goes to the year's "ANEXOS"
// folder and into TAB_TRANSP_WEB, one row per exercise, entity, code and period.
//
// A publication is one unit: the table is reserved for it (publications of other workstations
// wait for each other, so a key never gets two rows), the row is written, the PDF takes its
// published name, and the commit decides. A failure before the commit puts the previous PDF
// back; a kill or a connection lost while committing leaves a journal that the next
// publication or start settles (see PublicationJournal).
class Publishing {
public:
    // Writes the report as a PDF file without any dialog.
    using ExportPdf = std::function<void(const QString& file)>;

    // How long a publication waits for another workstation writing the table.
    static constexpr int kLockTimeoutSeconds = 15;

    Publishing(data::Tdm& dm, data::Interaction& ui, int lockTimeoutSeconds = kLockTimeoutSeconds)
        : m_dm(dm), m_ui(ui), m_lockTimeoutSeconds(lockTimeoutSeconds) {}

    struct Request {
        QString year;
        QString code; // publication code, such as "05_IN13"
        QString title;
        QString monthText;    // month text handed over: the month box text or "12"
        QString monthBoxText; // the month box as it stands, for the file name
        QString entity;       // the selected entity; empty for all
    };

    enum class Outcome {
        Declined,    // the user did not ask to publish
        Published,   // the PDF under its name and the row hold this report
        Failed,      // shown with its cause; the PDF and the row stay as they were
        Interrupted, // the program was asked to stop first: nothing was published
    };

    // Asks, exports and stores. Export errors propagate before anything is published.
    Outcome Transparencia(const Request& request, const ExportPdf& exportPdf);

    // Stores one PDF file in its row; true also when the file does not exist (nothing to
    // store). Errors are shown as "O seguinte erro ocorreu:" and nothing is stored.
    bool GravaTransparencia(const QString& exercise, const QString& entity, const QString& group,
                            const QString& file, const QString& period, const QString& title,
                            const QString& reportCode, const QString& subgroup);

    // The folder and file a publication writes.
    QString publishedFile(const Request& request) const;
    // The year's "ANEXOS" folder.
    QString publishedFolder(const QString& year) const;

    // Settles the publications a kill, a crash or a lost connection left half-way in the
    // year's folder; returns how many. A failure is told as a notice: the next start tries
    // again.
    int completeInterrupted(const QString& year);

private:
    Outcome publish(const PublishedRowKey& key, const QString& title, const QByteArray& pdf,
                    const QString& file);
    // A transaction that holds TAB_TRANSP_WEB for itself until it ends.
    std::unique_ptr<fb::Transaction> reserveTable();
    int settleJournals(fb::Transaction& transaction, const QString& folder);
    std::vector<QByteArray> rowPdfs(fb::Transaction& transaction, const PublishedRowKey& key);
    void storeRow(fb::Transaction& transaction, const PublishedRowKey& key, const QString& title,
                  const QByteArray& pdf);
    QString rowSelect(const PublishedRowKey& key) const;
    void showError(const QString& text);
    QString mainEntity();

    data::Tdm& m_dm;
    data::Interaction& m_ui;
    int m_lockTimeoutSeconds;
};

// How a printed annex's command ended once its publication was asked for.
RunResult printedRunResult(Publishing::Outcome outcome);

} // namespace qarvel::annexes
