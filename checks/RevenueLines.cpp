/*
 * Reads the code patterns of a revenue-base rule and picks, from a list of Annex 04 codes, the
 * lines that no more detailed code repeats. Codes are compared by their significant levels, so a
 * summary code is dropped whenever some listed code lies below it.
 */
#include "checks/RevenueLines.h"

#include <QSet>

#include <algorithm>
#include <vector>

namespace qarvel::checks {

namespace {

// A code without its empty levels: the first segment's trailing zeros and the trailing
// all-zero segments go ("1118.01.1.1.00" keeps "1118", "01", "1", "1"; "1110.00.0.0.00"
// keeps "111").
QStringList significant(const QString& code) {
    static const QRegularExpression zeros(QStringLiteral("^0+$"));
    QStringList segments = code.split(u'.');
    // At least one segment always stays, and the first segment's trailing zeros are trimmed only
    // when it is left alone.
    while (segments.size() > 1 && zeros.match(segments.last()).hasMatch())
        segments.removeLast();
    if (segments.size() == 1) {
        QString first = segments[0];
        while (first.endsWith(u'0'))
            first.chop(1);
        segments[0] = first;
    }
    return segments;
}

// True when `parent` is a level above `child` in the classification.
bool details(const QStringList& parent, const QStringList& child) {
    if (parent == child || parent.size() > child.size())
        return false;
    // A one-segment parent is a prefix of the first segment: "111" is above "1118.01.1.1" and
    // above "1118", but not above itself.
    if (parent.size() == 1)
        return child[0].startsWith(parent[0]) && (child.size() > 1 || child[0] != parent[0]);
    for (int i = 0; i < parent.size(); ++i) {
        if (parent[i] != child[i])
            return false;
    }
    return true;
}

} // namespace

std::optional<QStringList> codePatterns(const QString& condition) {
    static const QRegularExpression term(
        QStringLiteral("^\\s*RECDIS\\.CODRE\\s+LIKE\\s+'([0-9._%]+)'\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    QString text = condition.trimmed();
    // Each pair of enclosing brackets goes; any bracket still left inside makes the condition
    // unreadable as a plain OR list.
    while (text.startsWith(u'(') && text.endsWith(u')'))
        text = text.mid(1, text.size() - 2).trimmed();
    if (text.contains(u'(') || text.contains(u')'))
        return std::nullopt;
    QStringList patterns;
    for (const QString& part : text.split(QRegularExpression(
             QStringLiteral("\\s+OR\\s+"), QRegularExpression::CaseInsensitiveOption))) {
        const QRegularExpressionMatch match = term.match(part);
        if (!match.hasMatch())
            return std::nullopt;
        patterns << match.captured(1);
    }
    return patterns;
}

QRegularExpression likeExpression(const QString& pattern) {
    QString expression;
    // Every character but the two wildcards is escaped, so "1.1%" becomes "1\.1.*", which matches
    // "1.15" and not "1x15".
    for (const QChar c : pattern) {
        if (c == u'%')
            expression += QStringLiteral(".*");
        else if (c == u'_')
            expression += u'.';
        else
            expression += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(expression),
                              QRegularExpression::DotMatchesEverythingOption);
}

QStringList detailCodes(const QStringList& codes) {
    QStringList revenue;
    QSet<QString> seen;
    for (const QString& code : codes) {
        // A duplicate keeps its first occurrence, so the result keeps the order of the input.
        if (!code.startsWith(u'9') && !seen.contains(code)) {
            seen.insert(code);
            revenue << code;
        }
    }
    // Each code's levels once: the comparison below is between every two codes.
    std::vector<QStringList> levels;
    levels.reserve(std::size_t(revenue.size()));
    for (const QString& code : revenue)
        levels.push_back(significant(code));
    QStringList result;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // A code is dropped when any listed code lies below it: given "1110.00.0.0.00" and
        // "1118.01.1.1.00", the first ("111") is above "1118", so only the second remains.
        const bool detailed =
            std::any_of(levels.begin(), levels.end(),
                        [&](const QStringList& other) { return details(levels[i], other); });
        if (!detailed)
            result << revenue[int(i)];
    }
    return result;
}

} // namespace qarvel::checks
