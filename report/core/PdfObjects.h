#pragma once

#include <QByteArray>
#include <QColor>
#include <QRectF>
#include <QString>

#include <vector>

namespace qarvel::report {

// Appends a number the way PDF content wants it: fixed point, no trailing zeros.
void appendPdfNumber(QByteArray& out, double value, int decimals = 2);
// "x y w h re" for a rectangle given in points.
void appendPdfRect(QByteArray& out, const QRectF& points);
// "r g b <op>" and a line break: op is "rg" for filling, "RG" for stroking.
void appendPdfColor(QByteArray& out, const QColor& color, const char* op);
// A PDF text string in UTF-16BE with its byte-order mark, as hexadecimal.
QByteArray pdfTextString(const QString& text);

// The body of a PDF file: numbered objects written one after another, then the cross-reference
// table and trailer. Numbers are reserved before their object is written, so objects may name
// each other in any order.
class PdfObjects {
public:
    PdfObjects();

    int reserve();
    // Writes object `number` with the given body (a dictionary, an array, a value).
    void write(int number, const QByteArray& body);
    // Writes a stream object: `entries` are the dictionary's entries besides /Length and
    // /Filter. The data is deflated.
    void writeStream(int number, const QByteArray& entries, const QByteArray& data);
    // Ends the file: the cross-reference table and the trailer naming the catalog and the
    // document information.
    QByteArray finish(int catalog, int info);

private:
    QByteArray m_out;
    std::vector<qsizetype> m_offsets; // by object number - 1; -1 until written
};

} // namespace qarvel::report
