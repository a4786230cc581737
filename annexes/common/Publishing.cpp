/*
 * Publishes a printed annex as a PDF in the year's ANEXOS folder and as a blob in TAB_TRANSP_WEB.
 * Transparencia asks the user, exports the report to a temporary folder, reads its bytes and
 * builds the row key. publish then reserves the table, settles leftover journals, writes the row,
 * places the PDF through PublicationJournal and commits, and only after that finishes the journal.
 * completeInterrupted runs just the settling step. GravaTransparencia stores an existing file's
 * bytes in its row with no journal and no file moves. Every database write runs in a transaction
 * obtained from reserveTable.
 */
#include "annexes/common/Publishing.h"

#include "data/CommonRoutines.h"
#include "data/ConnectionParams.h"
#include "data/ErrorCause.h"
#include "data/SqlText.h"
#include "data/error/Errors.h"
#include "data/files/SystemError.h"
#include "data/firebird/FirebirdError.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <ibase.h>

#include <memory>

namespace qarvel::annexes {

namespace {

const QString kTable = QStringLiteral("TAB_TRANSP_WEB");

QString quoted(const QString& text) {
    return data::sqlQuote(text);
}

QByteArray readPdf(const QString& file) {
    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly))
        throw data::AppError(data::AppError::Kind::Other,
                             QStringLiteral("Não foi possível ler o arquivo ") + file +
                                 QStringLiteral(": ") +
                                 files::explainSystemText(pdf.errorString()));
    return pdf.readAll();
}

} // namespace

QString Publishing::publishedFolder(const QString& year) const {
    const data::Configuration& configuration = m_dm.configuration();
    const QChar w = configuration.workstationSeparator();
    // With year "Y", this gives the "AP" path followed by "ANEXOS", the workstation separator, "Y"
    // and the separator again.
    return configuration.RETORNA_CAMINHO(QStringLiteral("AP")) + QStringLiteral("ANEXOS") + w +
           year + w;
}

QString Publishing::publishedFile(const Request& request) const {
    // Only the first two characters of the month box are used. Code "05_IN13" with a box text
    // starting "03" gives "ANEXO_05_IN13_03.PDF".
    return publishedFolder(request.year) + QStringLiteral("ANEXO_") + request.code + u'_' +
           request.monthBoxText.left(2) + QStringLiteral(".PDF");
}

Publishing::Outcome Publishing::Transparencia(const Request& request, const ExportPdf& exportPdf) {
    // The stop request is checked before the question and again after the export, so a stop never
    // leaves a half-started publication.
    if (m_ui.stopRequested())
        return Outcome::Interrupted;
    if (!m_ui.askYesNo(data::question::Publish, QStringLiteral("Confirmação"),
                       QStringLiteral("Deseja publicar ou republicar esse relatório no Portal da "
                                      "Transparência?"),
                       data::MessageIcon::Question, true))
        return Outcome::Declined;
    // The file name comes from monthBoxText while the row's period comes from monthText, and the
    // two can differ.
    const QString file = publishedFile(request);
    const QString folder = QFileInfo(file).absolutePath();
    if (!QDir().mkpath(folder))
        throw data::AppError(data::AppError::Kind::Other,
                             QStringLiteral("Não é possível criar o diretório: ") + folder);
    // The report is written away from its published name, which it takes with its row.
    const QTemporaryDir staging;
    if (!staging.isValid())
        throw data::AppError(data::AppError::Kind::Other,
                             QStringLiteral("Não foi possível criar uma pasta temporária para o "
                                            "PDF: ") +
                                 files::explainSystemText(staging.errorString()));
    const QString staged = staging.filePath(QFileInfo(file).fileName());
    // Exceptions thrown by the export are not caught here, so nothing has been reserved or written
    // when they propagate.
    exportPdf(staged);
    const QByteArray pdf = readPdf(staged);
    if (m_ui.stopRequested())
        return Outcome::Interrupted;
    // An empty selection is stored under the main entity, which is the empresa of the first
    // tabempresa row with tipo = 1.
    const QString entity = request.entity.isEmpty() ? mainEntity() : request.entity;
    const PublishedRowKey key{request.year,
                              entity,
                              QStringLiteral("PRESTACAO"),
                              QStringLiteral("RELPRESTACAO"),
                              request.code,
                              request.monthText.left(2)};
    return publish(key, request.title, pdf, file);
}

QString Publishing::mainEntity() {
    return m_dm.Conexao.select(QStringLiteral("select empresa from tabempresa where tipo = 1"))
        .value(0, QStringLiteral("empresa"))
        .toString();
}

// Firebird may end the wait for the table with a lock time-out as soon as the transaction that
// held it ends, well before the time-out given; the table is asked for again until that time
// is over.
std::unique_ptr<fb::Transaction> Publishing::reserveTable() {
    // The protected write reservation makes other transactions that want to write TAB_TRANSP_WEB
    // wait until this one ends. The deadline is counted from the first attempt, and each failed
    // attempt is retried after 50 ms.
    fb::TransactionOptions options = data::readCommittedWait();
    options.lockTimeoutSeconds = m_lockTimeoutSeconds;
    options.protectedWriteTables = QStringList{kTable};
    const QDeadlineTimer deadline{std::chrono::seconds(m_lockTimeoutSeconds)};
    for (;;) {
        try {
            return std::make_unique<fb::Transaction>(m_dm.Conexao.attachment(), options);
        } catch (const fb::FirebirdError& error) {
            // Other Firebird errors, an expired deadline or a stop request end the retries.
            // Because one attempt can itself wait up to the lock time-out, the total wait can
            // exceed it.
            if (!error.hasCode(isc_lock_timeout) || deadline.hasExpired() || m_ui.stopRequested())
                throw;
        }
        QThread::msleep(50);
    }
}

Publishing::Outcome Publishing::publish(const PublishedRowKey& key, const QString& title,
                                        const QByteArray& pdf, const QString& file) {
    try {
        const std::unique_ptr<fb::Transaction> reserved = reserveTable();
        fb::Transaction& transaction = *reserved;
        // Leftover journals are settled against the committed table before this publication writes
        // its own journal for the same file.
        settleJournals(transaction, QFileInfo(file).absolutePath());
        storeRow(transaction, key, title, pdf);
        // hadPrevious is read after settling, so it reflects the file as settling left it.
        const PublicationJournal::Entry entry{file, key, QFileInfo::exists(file)};
        PublicationJournal::place(entry, pdf);
        if (m_ui.stopRequested()) {
            // If undo throws, the AppError handler below reports it and the outcome is Failed
            // instead of Interrupted.
            PublicationJournal::undo(entry);
            return Outcome::Interrupted; // the transaction rolls back
        }
        try {
            transaction.commit();
        } catch (const fb::FirebirdError& error) {
            if (!data::isConnectionLost(error)) {
                // A commit that failed for any other reason is taken as not committed, so the
                // previous files are put back.
                PublicationJournal::undo(entry);
                throw;
            }
            // Whether the server committed cannot be known here; the journal stays for the
            // next publication or start, which reads the table again.
            showError(QStringLiteral("A conexão com o servidor de banco de dados caiu enquanto a "
                                     "publicação era confirmada, e não se sabe se o banco de "
                                     "dados a gravou. A próxima publicação ou o próximo início "
                                     "do QARVEL confere a tabela e deixa o arquivo %1 de acordo "
                                     "com ela.\n")
                          .arg(QDir::toNativeSeparators(file)) +
                      data::explainFirebirdError(error));
            return Outcome::Failed;
        }
        PublicationJournal::finish(entry);
        return Outcome::Published;
    } catch (const fb::FirebirdError& error) {
        // A cancellation caused by a stop request reaches here after any placed files were undone
        // by the inner handler, and is reported as Interrupted rather than as an error.
        if (error.hasCode(isc_cancelled) && m_ui.stopRequested())
            return Outcome::Interrupted;
        showError(data::explainFirebirdError(error));
    } catch (const data::AppError& error) {
        showError(error.text());
    }
    return Outcome::Failed;
}

int Publishing::completeInterrupted(const QString& year) {
    const QString folder = publishedFolder(year);
    // Checking for journals without touching the database means a start with nothing pending never
    // reserves the table.
    if (PublicationJournal::pending(folder).empty())
        return 0;
    try {
        const std::unique_ptr<fb::Transaction> reserved = reserveTable();
        fb::Transaction& transaction = *reserved;
        const int settled = settleJournals(transaction, folder);
        // Settling only moves files; the commit ends the transaction and releases the table
        // reservation.
        transaction.commit();
        return settled;
    } catch (const fb::FirebirdError& error) {
        m_ui.notice(QStringLiteral("Atenção"),
                    QStringLiteral("Uma publicação interrompida no Portal da Transparência não "
                                   "pôde ser conferida agora; ela será conferida na próxima "
                                   "publicação ou no próximo início.\n") +
                        data::explainFirebirdError(error));
    } catch (const data::AppError& error) {
        m_ui.notice(QStringLiteral("Atenção"),
                    QStringLiteral("Uma publicação interrompida no Portal da Transparência não "
                                   "pôde ser conferida agora; ela será conferida na próxima "
                                   "publicação ou no próximo início.\n") +
                        error.text());
    }
    return 0;
}

int Publishing::settleJournals(fb::Transaction& transaction, const QString& folder) {
    const std::vector<PublicationJournal::Entry> entries = PublicationJournal::pending(folder);
    // The count includes every readable journal. An exception from settle stops the loop and
    // reaches the caller, leaving the remaining journals for later.
    for (const PublicationJournal::Entry& entry : entries)
        PublicationJournal::settle(entry, rowPdfs(transaction, entry.key));
    return int(entries.size());
}

std::vector<QByteArray> Publishing::rowPdfs(fb::Transaction& transaction,
                                            const PublishedRowKey& key) {
    // Every matching row is returned, including rows whose PERIODO is NULL.
    const fb::ResultSet rows = data::selectIn(transaction, rowSelect(key));
    std::vector<QByteArray> pdfs;
    for (std::size_t i = 0; i < rows.rows.size(); ++i)
        pdfs.push_back(rows.value(i, QStringLiteral("PDF")).toBytes());
    return pdfs;
}

QString Publishing::rowSelect(const PublishedRowKey& key) const {
    // The DB filter from FILTRO_DB is appended at the end, so it also restricts the WHERE clause
    // that storeRow reuses for updates.
    return QStringLiteral("SELECT * FROM TAB_TRANSP_WEB WHERE EXERCICIO=") + quoted(key.exercise) +
           QStringLiteral(" AND ENTIDADE=") + quoted(key.entity) + QStringLiteral(" AND GRUPO=") +
           quoted(key.group) + QStringLiteral(" AND SUBGRUPO=") + quoted(key.subgroup) +
           QStringLiteral(" AND CODIGOREL=") + quoted(key.reportCode) +
           QStringLiteral(" AND (PERIODO=") + quoted(key.period) +
           QStringLiteral(" OR PERIODO IS NULL) ") +
           data::FILTRO_DB(&m_dm, QString(), QStringLiteral("AND"));
}

void Publishing::storeRow(fb::Transaction& transaction, const PublishedRowKey& key,
                          const QString& title, const QByteArray& pdf) {
    const QString select = rowSelect(key);
    const fb::ResultSet existing = data::selectIn(transaction, select);
    const bool hasKey = existing.columnIndex(QStringLiteral("PK_TAB_TRANSP_WEB")) >= 0;
    // The values are kept in the same order as the column list; PERIODO and ENTIDADE are appended
    // to both only when they are not empty.
    std::vector<fb::Value> values{fb::Value::text(key.exercise),   fb::Value::text(key.group),
                                  fb::Value::text(key.subgroup),   fb::Value::text(title),
                                  fb::Value::text(key.reportCode), fb::Value::blob(pdf)};
    QString columns = QStringLiteral("EXERCICIO, GRUPO, SUBGRUPO, RELATORIO, CODIGOREL, PDF");
    if (!key.period.isEmpty()) {
        columns += QStringLiteral(", PERIODO");
        values.push_back(fb::Value::text(key.period));
    }
    if (!key.entity.isEmpty()) {
        columns += QStringLiteral(", ENTIDADE");
        values.push_back(fb::Value::text(key.entity));
    }
    if (!existing.isEmpty()) {
        QString sets = columns;
        // Turns "EXERCICIO, GRUPO, …, PDF" into "EXERCICIO = ?, GRUPO = ?, …, PDF = ?", one mark
        // per value.
        sets.replace(QStringLiteral(", "), QStringLiteral(" = ?, "));
        sets += QStringLiteral(" = ?");
        QString sql = QStringLiteral("UPDATE TAB_TRANSP_WEB SET ") + sets;
        // With a key column, only the first matching row is updated even when the select returned
        // several.
        if (hasKey) {
            sql += QStringLiteral(" WHERE PK_TAB_TRANSP_WEB = ?");
            values.push_back(existing.value(0, QStringLiteral("PK_TAB_TRANSP_WEB")));
        } else {
            // Without a key, the WHERE clause is the select's text from "EXERCICIO=" onward, which
            // includes the period and DB conditions.
            sql += QStringLiteral(" WHERE ") +
                   select.mid(select.indexOf(QStringLiteral("EXERCICIO=")));
        }
        data::executeIn(transaction, sql, values);
        return;
    }
    // CODIGO, and PK_TAB_TRANSP_WEB when the table has it, are added only on insert, with fixed
    // values.
    columns += QStringLiteral(", CODIGO");
    values.push_back(fb::Value::integer(0));
    if (hasKey) {
        columns += QStringLiteral(", PK_TAB_TRANSP_WEB");
        values.push_back(fb::Value::integer(-1));
    }
    if (existing.columnIndex(QStringLiteral("DB")) >= 0) {
        columns += QStringLiteral(", DB");
        const QString dbFilter = data::FILTRO_DB(&m_dm, QString(), QStringLiteral("AND"));
        // The number is taken from the filter text after its first '='. A filter " AND DB = 3"
        // gives "3" and so 3, an empty one gives -1, and text that is not a number gives 0 from
        // toInt.
        const QString number = dbFilter.trimmed().section(u'=', 1).left(10).trimmed();
        values.push_back(fb::Value::integer(number.isEmpty() ? -1 : number.toInt()));
    }
    QStringList marks;
    // One placeholder per value, so the count follows whichever optional columns were added.
    for (std::size_t i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    data::executeIn(transaction,
                    QStringLiteral("INSERT INTO TAB_TRANSP_WEB (") + columns +
                        QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + u')',
                    values);
}

bool Publishing::GravaTransparencia(const QString& exercise, const QString& entity,
                                    const QString& group, const QString& file,
                                    const QString& period, const QString& title,
                                    const QString& reportCode, const QString& subgroup) {
    // A missing file counts as success without opening a transaction.
    if (!QFileInfo::exists(file))
        return true;
    try {
        const QByteArray pdf = readPdf(file);
        const std::unique_ptr<fb::Transaction> reserved = reserveTable();
        fb::Transaction& transaction = *reserved;
        // This path writes no journal and checks for no stop request; the row becomes visible only
        // when the commit succeeds.
        storeRow(transaction, {exercise, entity, group, subgroup, reportCode, period}, title, pdf);
        transaction.commit();
        return true;
    } catch (const fb::FirebirdError& error) {
        showError(data::explainFirebirdError(error));
    } catch (const data::AppError& error) {
        showError(error.text());
    }
    return false;
}

void Publishing::showError(const QString& text) {
    m_ui.inform(QStringLiteral("QARVEL"), QStringLiteral("O seguinte erro ocorreu:\n") + text,
                data::MessageIcon::None);
}

RunResult printedRunResult(Publishing::Outcome outcome) {
    switch (outcome) {
    case Publishing::Outcome::Published:
        return RunResult::Published;
    case Publishing::Outcome::Failed:
        return RunResult::PublicationFailed;
    case Publishing::Outcome::Interrupted:
        return RunResult::Stopped;
    case Publishing::Outcome::Declined:
        // Declined falls out of the switch to the result of a plain print.
        break;
    }
    return RunResult::Printed;
}

} // namespace qarvel::annexes
