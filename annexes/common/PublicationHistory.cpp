/*
 * Helpers around the publication archive. selectionEntry builds an entry from the selection.
 * confirmRepublication compares its printed lines with the last archived entry like it and asks
 * before publishing again. archivePublication stamps the entry and stores it with its PDF.
 * warnOfChangedSources compares the stored source totals with the database's current ones, and
 * historyText formats entries for display. Firebird and application errors raised while storing
 * the history become notices instead of propagating.
 */
#include "annexes/common/PublicationHistory.h"

#include "data/ErrorCause.h"
#include "data/error/Errors.h"
#include "data/firebird/FirebirdError.h"
#include "history/LineChanges.h"
#include "history/PrintedLines.h"

#include <QCoreApplication>
#include <QDir>

namespace qarvel::annexes {

namespace {

// The question key passed to askYesNo for the republication question.
const QString kRepublish = QStringLiteral("republicar");
// The most line changes passed to changesText for the republication question.
constexpr int kChangesShown = 40;

// Times are stored in UTC and shown in local time, such as "05/03/2024 14:30".
QString whenText(const QDateTime& when) {
    return when.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

// "?" stands in for a missing system user; with database user y the text reads "x (banco de dados:
// y)".
QString whoText(const history::ArchiveEntry& entry) {
    QString who = entry.systemUser.isEmpty() ? QStringLiteral("?") : entry.systemUser;
    if (!entry.databaseUser.isEmpty())
        who += QStringLiteral(" (banco de dados: ") + entry.databaseUser + u')';
    return who;
}

} // namespace

history::ArchiveEntry selectionEntry(const QString& code, const QString& year,
                                     const QString& monthBoxText, const QString& entity,
                                     const QString& linkGroup, const QString& linkCode) {
    history::ArchiveEntry entry;
    entry.code = code;
    entry.year = year;
    // "03 - Março" gives month "03". The entity and link fields are trimmed so that blanks around
    // the typed values do not carry into the entry.
    entry.month = monthBoxText.left(2);
    entry.entity = entity.trimmed();
    entry.linkGroup = linkGroup.trimmed();
    entry.linkCode = linkCode.trimmed();
    return entry;
}

bool confirmRepublication(data::Interaction& ui, const history::PublicationArchive& archive,
                          const history::ArchiveEntry& next) {
    const std::optional<history::ArchiveEntry> last = archive.last(next);
    // With no earlier entry like this one, publishing goes on without asking.
    if (!last)
        return true;
    const std::vector<history::LineChange> changes = history::compareLines(last->lines, next.lines);
    const QString published = QStringLiteral("Este relatório já foi publicado em %1 por %2")
                                  .arg(whenText(last->when), whoText(*last));
    const QString text =
        changes.empty()
            ? published + QStringLiteral(", e nada mudou nas linhas impressas desde então.\n\n"
                                         "Deseja republicá-lo mesmo assim?")
            : published +
                  QStringLiteral(". O que mudou nas linhas impressas desde então (%1):\n")
                      .arg(changes.size()) +
                  history::changesText(changes, kChangesShown) +
                  QStringLiteral("\n\nDeseja republicá-lo com essas alterações?");
    return ui.askYesNo(kRepublish, QStringLiteral("Republicação"), text,
                       data::MessageIcon::Question, false);
}

// entry is taken by value and stamped here with the UTC time, application version, system user,
// lines hash, database user and source totals before it is added.
void archivePublication(data::Tdm& dm, data::Interaction& ui,
                        const history::PublicationArchive& archive, history::ArchiveEntry entry,
                        const QByteArray& pdf) {
    try {
        entry.when = QDateTime::currentDateTimeUtc();
        entry.version = QCoreApplication::applicationVersion();
        entry.systemUser = history::systemUserName();
        entry.linesHash = history::linesHash(entry.lines);
        // CURRENT_USER is read from Firebird's one-row RDB$DATABASE table, and the result is
        // trimmed of padding.
        entry.databaseUser =
            dm.Conexao.select(QStringLiteral("SELECT CURRENT_USER AS U FROM RDB$DATABASE"))
                .value(0, QStringLiteral("U"))
                .toString()
                .trimmed();
        // The month text is turned into a number, so "03" reads the totals of month 3; these
        // totals are what warnOfChangedSources compares later.
        entry.totals = history::readSourceTotals(dm.Conexao, entry.month.toInt(), entry.entity);
        archive.add(entry, pdf);
    } catch (const fb::FirebirdError& error) {
        ui.notice(QStringLiteral("Atenção"),
                  QStringLiteral("O relatório foi publicado, mas o histórico de publicações não "
                                 "pôde ser gravado:\n") +
                      data::explainFirebirdError(error));
    } catch (const data::AppError& error) {
        ui.notice(QStringLiteral("Atenção"),
                  QStringLiteral("O relatório foi publicado, mas o histórico de publicações não "
                                 "pôde ser gravado:\n") +
                      error.text());
    }
}

void warnOfChangedSources(data::Tdm& dm, data::Interaction& ui,
                          const history::PublicationArchive& archive,
                          const history::ArchiveEntry& like) {
    const std::optional<history::ArchiveEntry> last = archive.last(like);
    // Nothing is shown when there is no earlier publication or it stored no totals.
    if (!last || last->totals.empty())
        return;
    const QStringList differences = history::totalDifferences(
        last->totals, history::readSourceTotals(dm.Conexao, like.month.toInt(), like.entity));
    if (differences.isEmpty())
        return;
    ui.notice(QStringLiteral("Atenção"),
              QStringLiteral("Os dados contábeis do mês %1 mudaram depois da publicação de %2 "
                             "(por %3):\n")
                      .arg(like.month, whenText(last->when), whoText(*last)) +
                  differences.join(u'\n'));
}

QString historyText(const std::vector<history::ArchiveEntry>& entries,
                    const history::PublicationArchive& archive) {
    QString text;
    for (const history::ArchiveEntry& e : entries) {
        text += QStringLiteral("%1  %2 - %3\n").arg(whenText(e.when), e.code, e.title);
        text += QStringLiteral("    mês %1/%2, entidade %3, vínculo %4\n")
                    .arg(e.month, e.year,
                         e.entity.isEmpty()
                             ? QStringLiteral("todas (publicada como %1)").arg(e.publishedEntity)
                             : e.entity,
                         e.linkGroup.isEmpty() && e.linkCode.isEmpty()
                             ? QStringLiteral("todos")
                             : e.linkGroup + u'/' + e.linkCode);
        text += QStringLiteral("    por %1, QARVEL %2\n").arg(whoText(e), e.version);
        // Only the first 16 characters of the lines hash are shown, beside the full SHA-256 of the
        // PDF.
        text += QStringLiteral("    SHA-256 do PDF %1; documento %2; %3 linhas\n")
                    .arg(e.sha256, e.linesHash.left(16))
                    .arg(e.lines.size());
        text += QStringLiteral("    cópia: %1\n").arg(QDir::toNativeSeparators(archive.pdfPath(e)));
    }
    return text;
}

} // namespace qarvel::annexes
