/*
 * Appends an incremental update to an existing PDF that sets its document information. It finds
 * the last trailer and reads its /Size, /Root, any /Info and the startxref offset. It then appends
 * a new information object, a one-entry cross-reference section and a trailer that points back
 * through /Prev. When any needed part cannot be found, the input comes back unchanged.
 */
#include "report/core/PdfDocumentInfo.h"

#include <QDateTime>
#include <QRegularExpression>

namespace qarvel::report {

namespace {

// A PDF text string in UTF-16BE with its byte-order mark, as hexadecimal.
QByteArray pdfText(const QString& text) {
    // Each UTF-16 code unit becomes four hex digits, so a surrogate pair stays two units; "é"
    // gives <FEFF00E9>.
    QByteArray out = "<FEFF";
    for (const QChar c : text)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    out += '>';
    return out;
}

} // namespace

QByteArray withDocumentInfo(const QByteArray& pdf, const PdfDocumentInfo& info) {
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    const qsizetype trailer = pdf.lastIndexOf("trailer");
    // The trailer must come before the last startxref, otherwise the file is returned as it is.
    if (startxref < 0 || trailer < 0 || trailer > startxref)
        return pdf;
    const QString tail = QString::fromLatin1(pdf.mid(trailer, pdf.size() - trailer));
    const auto size = QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(tail);
    const auto root =
        QRegularExpression(QStringLiteral("/Root\\s+(\\d+\\s+\\d+)\\s+R")).match(tail);
    const auto infoRef =
        QRegularExpression(QStringLiteral("/Info\\s+(\\d+)\\s+0\\s+R")).match(tail);
    const auto previous = QRegularExpression(QStringLiteral("startxref\\s+(\\d+)")).match(tail);
    if (!size.hasMatch() || !root.hasMatch() || !previous.hasMatch())
        return pdf;

    qlonglong objectCount = size.captured(1).toLongLong();
    // An existing /Info object is replaced under the same number. Otherwise the new one takes the
    // number /Size, and /Size grows by one: /Size 12 gives object 12 and /Size 13.
    qlonglong infoObject = infoRef.hasMatch() ? infoRef.captured(1).toLongLong() : objectCount++;

    QByteArray out = pdf;
    // Keeps the new object on a line of its own, so its recorded offset points at its number.
    if (!out.endsWith('\n'))
        out += '\n';
    const qsizetype objectOffset = out.size();
    out += QByteArray::number(infoObject) + " 0 obj\n<<\n";
    out += "/Title " + pdfText(info.title) + "\n";
    out += "/Author " + pdfText(info.author) + "\n";
    out += "/Creator " + pdfText(info.creator) + "\n";
    if (!info.subject.isEmpty())
        out += "/Subject " + pdfText(info.subject) + "\n";
    if (!info.keywords.isEmpty())
        out += "/Keywords " + pdfText(info.keywords) + "\n";
    out += "/Producer " + pdfText(QStringLiteral("Qt ") + QString::fromLatin1(qVersion())) + "\n";
    out += "/CreationDate (D:" +
           QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
           "Z)\n";
    out += ">>\nendobj\n";
    const qsizetype xrefOffset = out.size();
    out += "xref\n" + QByteArray::number(infoObject) + " 1\n";
    // Cross-reference offsets are ten zero-padded digits, followed by generation 0 and n for an
    // object in use.
    out += QByteArray::number(qlonglong(objectOffset)).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<<\n/Size " + QByteArray::number(objectCount) + "\n/Root " +
           root.captured(1).toLatin1() + " R\n/Info " + QByteArray::number(infoObject) +
           " 0 R\n/Prev " + previous.captured(1).toLatin1() + "\n>>\nstartxref\n" +
           QByteArray::number(qlonglong(xrefOffset)) + "\n%%EOF\n";
    return out;
}

} // namespace qarvel::report
