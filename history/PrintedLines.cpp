/*
 * Turns a paginated report into plain text lines for comparison and hashing. repeatingItems
 * collects the item names to ignore. printedLines groups the remaining text primitives into rows
 * by vertical position. linesHash reduces those rows to one SHA-256, so two printings with the
 * same content get the same hash.
 */
#include "history/PrintedLines.h"

#include <QCryptographicHash>

#include <cmath>
#include <map>

namespace qarvel::history {

QSet<QString> repeatingItems(const report::ReportLayout& layout) {
    QSet<QString> items;
    for (const report::ReportBody* body : layout.bodies()) {
        for (const report::Band& band : body->bands) {
            const bool everyPage = band.kind == report::BandKind::PageHeader ||
                                   band.kind == report::BandKind::PageFooter;
            // Recursive so nested items are reached; every descendant of an item in a page header
            // or footer band is also collected, because everyPage holds for the whole band.
            std::function<void(const report::Item&)> visit = [&](const report::Item& item) {
                if (everyPage || item.kind == report::ItemKind::SystemVariable)
                    items.insert(item.name);
                for (const report::Item& child : item.children)
                    visit(child);
            };
            for (const report::Item& item : band.items)
                visit(item);
        }
    }
    return items;
}

QStringList printedLines(const report::PageSet& pages, const QSet<QString>& skipped) {
    QStringList lines;
    for (const report::Page& page : pages.pages) {
        // Texts by their height on the page (to a tenth of a millimetre), then left to right.
        std::map<long, std::multimap<double, QString>> rows;
        for (const report::Primitive& p : page.primitives) {
            if (p.kind != report::PrimitiveKind::Text || skipped.contains(p.item) ||
                p.text.trimmed().isEmpty())
                continue;
            // Tops are rounded to tenths, so texts whose tops differ by less than half a tenth
            // share a row; the multimap keeps texts with the same left edge in insertion order.
            rows[std::lround(p.rect.top() * 10)].emplace(p.rect.left(), p.text.trimmed());
        }
        for (const auto& [top, cells] : rows) {
            QStringList texts;
            for (const auto& [left, text] : cells)
                texts << text;
            lines << texts.join(QStringLiteral(" | "));
        }
    }
    return lines;
}

// Joining with newlines makes the hash depend on the row boundaries as well as on the texts.
QString linesHash(const QStringList& lines) {
    return QString::fromLatin1(
        QCryptographicHash::hash(lines.join(u'\n').toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace qarvel::history
