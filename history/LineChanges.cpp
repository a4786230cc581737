/*
 * Compares two printings of an annex line by line and turns the difference into a short Portuguese
 * report. compareLines first cancels lines printed identically on both sides. It then pairs each
 * remaining new line with a remaining old line that has the same first cell. changesText renders
 * the resulting list and caps its length.
 */
#include "history/LineChanges.h"

#include <QHash>

namespace qarvel::history {

namespace {

// The first cell is the text before the first " | " that printedLines puts between the texts of a
// row; a line with no separator is its own first cell.
QString firstCell(const QString& line) {
    return line.section(QStringLiteral(" | "), 0, 0);
}

} // namespace

std::vector<LineChange> compareLines(const QStringList& before, const QStringList& after) {
    // Lines printed alike on both sides cancel out, as many times as they appear on both.
    const auto unmatched = [](const QStringList& lines, const QStringList& others) {
        // Example: before ["A | 1", "A | 1", "B | 2"] against after ["A | 1"] leaves one "A | 1"
        // and "B | 2" unmatched on the before side.
        QHash<QString, int> available;
        for (const QString& line : others)
            ++available[line];
        QStringList left;
        for (const QString& line : lines) {
            // The reference inserts a zero count for a line absent from others, so that line falls
            // through to left.
            int& count = available[line];
            if (count > 0)
                --count;
            else
                left << line;
        }
        return left;
    };
    const QStringList added = unmatched(after, before);
    QStringList removed = unmatched(before, after);
    std::vector<LineChange> changes;
    for (const QString& line : added) {
        const QString key = firstCell(line);
        // A removed line is erased once it is matched, so it pairs with at most one new line; with
        // several candidates, the earliest in printing order wins.
        const auto match = std::find_if(removed.begin(), removed.end(), [&key](const QString& old) {
            return firstCell(old) == key;
        });
        if (match != removed.end()) {
            changes.push_back({LineChange::Kind::Changed, *match, line});
            removed.erase(match);
        } else {
            changes.push_back({LineChange::Kind::Added, QString(), line});
        }
    }
    for (const QString& line : removed)
        changes.push_back({LineChange::Kind::Removed, line, QString()});
    return changes;
}

QString changesText(const std::vector<LineChange>& changes, int limit) {
    QStringList lines;
    for (const LineChange& change : changes) {
        // The check runs before appending, so exactly limit changes are listed; with 5 changes and
        // limit 3, the fourth entry becomes "… e mais 2 alterações.".
        if (lines.size() == limit) {
            lines << QStringLiteral("… e mais %1 alterações.").arg(int(changes.size()) - limit);
            break;
        }
        switch (change.kind) {
        case LineChange::Kind::Added:
            lines << QStringLiteral("Nova: ") + change.after;
            break;
        case LineChange::Kind::Removed:
            lines << QStringLiteral("Removida: ") + change.before;
            break;
        case LineChange::Kind::Changed:
            lines << QStringLiteral("Alterada: ") + change.before + QStringLiteral(" → ") +
                         change.after;
            break;
        }
    }
    return lines.join(u'\n');
}

} // namespace qarvel::history
