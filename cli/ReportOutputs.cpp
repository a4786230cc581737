#include "cli/ReportOutputs.h"

#include "data/error/Errors.h"
#include "data/files/OutputFile.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <map>

namespace qarvel::cli {

namespace {

QString csvField(const QString& text) {
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// A text that a spreadsheet would read as a formula ("=", "+", "-" or "@" first) gets an
// apostrophe in front, so it shows as the text it is; a number such as "-12,50" stays a number.
QString spreadsheetText(const QString& text) {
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
                totals[i] += value;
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
        if (i == 0)
            total << QStringLiteral("TOTAL");
        else
            total << (isMoney(rows.field(i)) ? formatter.formatMoney(moneyPattern, totals[i])
                                             : QString());
    }
    lines << total.join(u';');
    return QByteArray("\xEF\xBB\xBF") +
           (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

QString pageDump(const report::PageSet& pages) {
    QStringList lines;
    for (int page = 0; page < pages.pageCount(); ++page) {
        for (const report::Primitive& primitive : pages.pages[std::size_t(page)].primitives) {
            if (primitive.kind != report::PrimitiveKind::Text)
                continue;
            lines << QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(page + 1)
                         .arg(primitive.item)
                         .arg(std::lround(primitive.rect.x() * 10))
                         .arg(std::lround(primitive.rect.y() * 10))
                         .arg(primitive.text);
        }
    }
    return lines.join(u'\n') + u'\n';
}

QString sqlDump(const QStringList& statements) {
    QString text;
    for (int i = 0; i < statements.size(); ++i)
        text += QStringLiteral("SQL|%1|%2\n").arg(i + 1).arg(statements[i]);
    return text;
}

void writeOutputFile(const QString& path, const QByteArray& bytes) {
    if (const std::optional<QString> failure = files::writeOutputFile(path, bytes))
        throw data::AppError(
            data::AppError::Kind::Other,
            QStringLiteral("Não foi possível gravar o arquivo %1: %2.").arg(path, *failure));
}

} // namespace qarvel::cli
