/*
 * Builds the PDF file as one growing byte array. reserve hands out object numbers from 1, write
 * and writeStream append an object and record its byte offset, and finish appends the
 * cross-reference table and trailer, then hands over the bytes. The free functions format numbers,
 * rectangles, colours and text strings for content streams and dictionaries.
 */
#include "report/core/PdfObjects.h"

#include "report/core/ReportError.h"

#include <zlib.h>

#include <charconv>
#include <cmath>

namespace qarvel::report {

void appendPdfNumber(QByteArray& out, double value, int decimals) {
    char buffer[32];
    // Values that would round to zero become exactly 0, so -0.001 prints as 0 rather than -0; with
    // 2 decimals this applies to anything under 0.005 in magnitude.
    if (std::abs(value) < 0.5 * std::pow(10.0, -decimals))
        value = 0;
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    char* end = result.ptr;
    // Trailing zeros and a bare point are trimmed: 12.50 becomes 12.5 and 3.00 becomes 3.
    if (decimals > 0) {
        while (end[-1] == '0')
            --end;
        if (end[-1] == '.')
            --end;
    }
    out.append(buffer, end - buffer);
}

void appendPdfRect(QByteArray& out, const QRectF& points) {
    appendPdfNumber(out, points.x());
    out += ' ';
    appendPdfNumber(out, points.y());
    out += ' ';
    appendPdfNumber(out, points.width());
    out += ' ';
    appendPdfNumber(out, points.height());
    out += " re";
}

void appendPdfColor(QByteArray& out, const QColor& color, const char* op) {
    appendPdfNumber(out, color.redF(), 3);
    out += ' ';
    appendPdfNumber(out, color.greenF(), 3);
    out += ' ';
    appendPdfNumber(out, color.blueF(), 3);
    out += ' ';
    out += op;
    out += '\n';
}

QByteArray pdfTextString(const QString& text) {
    static const char digits[] = "0123456789ABCDEF";
    QByteArray out = "<FEFF";
    for (const QChar c : text) {
        // Each code unit becomes four upper-case hex digits, high nibble first.
        const char16_t u = c.unicode();
        for (int shift = 12; shift >= 0; shift -= 4)
            out += digits[(u >> shift) & 0xF];
    }
    out += '>';
    return out;
}

PdfObjects::PdfObjects() {
    // A comment with high bytes tells transfer programs the file is binary.
    m_out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
}

int PdfObjects::reserve() {
    // Numbers start at 1 because entry 0 of the cross-reference table is the head of the free
    // list; -1 marks an object not yet written.
    m_offsets.push_back(-1);
    return int(m_offsets.size());
}

void PdfObjects::write(int number, const QByteArray& body) {
    // at() throws for a number that was never reserved.
    m_offsets.at(std::size_t(number - 1)) = m_out.size();
    m_out += QByteArray::number(number);
    m_out += " 0 obj\n";
    m_out += body;
    m_out += "\nendobj\n";
}

void PdfObjects::writeStream(int number, const QByteArray& entries, const QByteArray& data) {
    // compressBound gives the worst-case size, so compress2 always has room; afterwards size holds
    // the actual compressed length.
    uLongf size = compressBound(uLong(data.size()));
    QByteArray packed(qsizetype(size), Qt::Uninitialized);
    // Page contents are text and numbers: the fastest level already shrinks them several
    // times over, and drawing large annexes is dominated by this step.
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                  reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size()),
                  Z_BEST_SPEED) != Z_OK)
        throw ReportError(QStringLiteral("Não foi possível compactar o conteúdo do PDF."));
    packed.truncate(qsizetype(size));
    QByteArray body = "<<";
    body += entries;
    body += " /Length " + QByteArray::number(packed.size()) + " /Filter /FlateDecode>>\nstream\n";
    body += packed;
    body += "\nendstream";
    write(number, body);
}

QByteArray PdfObjects::finish(int catalog, int info) {
    const qsizetype xref = m_out.size();
    m_out += "xref\n0 " + QByteArray::number(qsizetype(m_offsets.size()) + 1) + "\n";
    m_out += "0000000000 65535 f \n";
    // Reserved numbers that were never written appear as free entries with offset zero.
    for (const qsizetype offset : m_offsets) {
        m_out += QByteArray::number(std::max<qsizetype>(offset, 0)).rightJustified(10, '0');
        m_out += offset >= 0 ? " 00000 n \n" : " 00000 f \n";
    }
    m_out += "trailer\n<< /Size " + QByteArray::number(qsizetype(m_offsets.size()) + 1) +
             " /Root " + QByteArray::number(catalog) + " 0 R /Info " + QByteArray::number(info) +
             " 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    // The bytes are moved out rather than copied, so finish is the last call on this object.
    return std::move(m_out);
}

} // namespace qarvel::report
