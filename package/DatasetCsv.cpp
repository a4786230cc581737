/*
 * Exports a dataset as semicolon-separated CSV that spreadsheets open as UTF-8. Each row is
 * written field by field: money columns are formatted and summed, and text columns are protected
 * against being read as formulas. A final TOTAL row carries the sums of the money columns.
 */
#include "package/DatasetCsv.h"

#include <QRegularExpression>
#include <QStringList>

#include <map>

namespace qarvel::package {

namespace {

// A text that a spreadsheet would read as a formula ("=", "+", "-" or "@" first) gets an
// apostrophe in front, so it shows as the text it is; a number such as "-12,50" stays a number.
QString spreadsheetText(const QString& text) {
    // Example: "=SUM(A1)" becomes "'=SUM(A1)", while "-12,50" and "+3" match the number pattern
    // and stay unchanged.
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9][0-9.,]*$"));
    if (text.isEmpty() || !QStringLiteral("=+-@").contains(text.front()) ||
        number.match(text).hasMatch())
        return text;
    return u'\'' + text;
}

bool isMoney(const dataset::Field& field) {
    return field.type() == dataset::FieldType::Currency ||
           field.type() == dataset::FieldType::Float;
}

} // namespace

QString csvField(const QString& text) {
    // A field is quoted only when it contains the separator, a quote or a newline, and inner
    // quotes are doubled, so a"b becomes "a""b"; a lone carriage return does not trigger quoting.
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QByteArray datasetCsv(const dataset::Dataset& source, const format::Formatter& formatter) {
    // Navigating moves the current row; the dataset is the module's and printing is over.
    auto& rows = const_cast<dataset::Dataset&>(source);
    const QString moneyPattern = QStringLiteral("0.00;-0.00");
    QStringList lines;
    QStringList header;
    for (int i = 0; i < rows.fieldCount(); ++i)
        header << csvField(rows.field(i).name());
    lines << header.join(u';');

    std::map<int, format::Money> totals;
    for (rows.first(); !rows.eof(); rows.next()) {
        QStringList line;
        for (int i = 0; i < rows.fieldCount(); ++i) {
            const dataset::Field& field = rows.field(i);
            if (isMoney(field)) {
                const format::Money value = field.type() == dataset::FieldType::Currency
                                                ? field.asMoney()
                                                : format::Money::fromDouble(field.asFloat());
                // Float values are converted to Money, so their sum accumulates in Money rather
                // than in double.
                totals[i] += value;
                // A null money field prints empty, but its value is still added to the column's
                // total.
                line << (field.isNull() ? QString() : formatter.formatMoney(moneyPattern, value));
            } else if (dataset::isTextType(field.type())) {
                line << csvField(spreadsheetText(field.asString()));
            } else {
                line << csvField(field.asString());
            }
        }
        lines << line.join(u';');
    }
    QStringList total;
    for (int i = 0; i < rows.fieldCount(); ++i) {
        // The first column always holds the word TOTAL, so the sum of a money column in that
        // position is not shown.
        if (i == 0)
            total << QStringLiteral("TOTAL");
        else
            total << (isMoney(rows.field(i)) ? formatter.formatMoney(moneyPattern, totals[i])
                                             : QString());
    }
    lines << total.join(u';');
    // The UTF-8 byte order mark lets spreadsheet programs detect the encoding; every line,
    // including the last, ends with CRLF.
    return QByteArray("\xEF\xBB\xBF") +
           (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

} // namespace qarvel::package
