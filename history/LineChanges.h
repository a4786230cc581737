#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace qarvel::history {

// A line of an annex that differs between two printings.
struct LineChange {
    enum class Kind { Added, Removed, Changed };
    Kind kind = Kind::Changed;
    QString before; // empty when added
    QString after;  // empty when removed
};

// What changed from `before` to `after`: lines printed the same in both are left out; a line
// that differs is "changed" when a line with the same first text (the code or name the line
// starts with) was printed before, else added; what is left of `before` was removed.
std::vector<LineChange> compareLines(const QStringList& before, const QStringList& after);

// The changes in Portuguese, one per line ("Alterada: … → …"), at most `limit` of them and a
// count of the rest.
QString changesText(const std::vector<LineChange>& changes, int limit);

} // namespace qarvel::history
