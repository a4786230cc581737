/*
 * Builds the plain-text dumps of laid-out pages and executed statements, and writes output bytes,
 * turning a write failure into an AppError.
 */
#include "cli/ReportOutputs.h"

#include "data/error/Errors.h"
#include "data/files/OutputFile.h"

#include <QStringList>

#include <cmath>

namespace qarvel::cli {

QString pageDump(const report::PageSet& pages) {
    QStringList lines;
    for (int page = 0; page < pages.pageCount(); ++page) {
        for (const report::Primitive& primitive : pages.pages[std::size_t(page)].primitives) {
            if (primitive.kind != report::PrimitiveKind::Text)
                continue;
            // Positions are rounded to whole tenths, so a text at x 12.34 and y 5 on the first
            // page gives "1|<item>|123|50|<text>".
            lines << QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(page + 1)
                         .arg(primitive.item)
                         .arg(std::lround(primitive.rect.x() * 10))
                         .arg(std::lround(primitive.rect.y() * 10))
                         .arg(primitive.text);
        }
    }
    // The result always ends with a newline, so an empty page set yields just "\n".
    return lines.join(u'\n') + u'\n';
}

QString sqlDump(const QStringList& statements) {
    QString text;
    for (int i = 0; i < statements.size(); ++i)
        text += QStringLiteral("SQL|%1|%2\n").arg(i + 1).arg(statements[i]);
    return text;
}

void writeOutputFile(const QString& path, const QByteArray& bytes) {
    // An empty optional means the write succeeded; its text is the reason for a failure.
    if (const std::optional<QString> failure = files::writeOutputFile(path, bytes))
        throw data::AppError(
            data::AppError::Kind::Other,
            QStringLiteral("Não foi possível gravar o arquivo %1: %2.").arg(path, *failure));
}

} // namespace qarvel::cli
