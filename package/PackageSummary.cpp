/*
 * Builds the package summary as bytes: a header row, then one ';'-separated row per outcome in
 * order, joined by CRLF with a final CRLF and the byte-order mark in front. Each outcome is paired
 * with the index line at the same position for its first page in the merged PDF.
 */
#include "package/PackageSummary.h"

#include "package/DatasetCsv.h"
#include "package/MonthPackage.h"

#include <QStringList>

namespace qarvel::package {

QByteArray summaryCsv(const std::vector<AnnexOutcome>& annexes,
                      const std::vector<IndexLine>& index) {
    QStringList lines{QStringLiteral("Anexo;Título;Situação;Páginas;Página no PDF único;"
                                     "Arquivos;Motivo")};
    for (std::size_t i = 0; i < annexes.size(); ++i) {
        const AnnexOutcome& annex = annexes[i];
        // An index shorter than the outcome list gives 0 here, which leaves the page cell empty,
        // just as a page count of 0 does.
        const int firstPage = i < index.size() ? index[i].firstPage : 0;
        // Text cells go through csvField; the two numeric cells are bare digits or empty.
        lines << QStringList{csvField(annex.command->publicationCode),
                             csvField(annex.command->title()),
                             csvField(annex.statusText()),
                             annex.pages > 0 ? QString::number(annex.pages) : QString(),
                             firstPage > 0 ? QString::number(firstPage) : QString(),
                             csvField(annex.files.join(u' ')),
                             csvField(annex.reason)}
                     .join(u';');
    }
    return QByteArray("\xEF\xBB\xBF") +
           (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

} // namespace qarvel::package
