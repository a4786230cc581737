/*
 * Loads SQL statement templates and fills their ${name} placeholders. One scanner drives both
 * placeholders() and fill(), so both see the same placeholders in the same order.
 */
#include "annexes/common/StatementTemplate.h"

#include "data/error/Errors.h"

#include <QFile>

namespace qarvel::annexes {

namespace {

const QString kOpen = QStringLiteral("${");

// Calls `visit(name, start, end)` for each placeholder; end is one past the closing brace.
template <typename Visit> void forEachPlaceholder(const QString& text, Visit visit) {
    int from = 0;
    while (true) {
        const int start = text.indexOf(kOpen, from);
        if (start < 0)
            return;
        // An opening ${ with no later } ends the scan, so that tail is left as plain text.
        const int close = text.indexOf(u'}', start + kOpen.size());
        if (close < 0)
            return;
        // The name is everything between ${ and the next }: in "${a${b}" it is "a${b".
        visit(text.mid(start + kOpen.size(), close - start - kOpen.size()), start, close + 1);
        from = close + 1;
    }
}

} // namespace

StatementTemplate StatementTemplate::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw data::AppError(data::AppError::Kind::Other,
                             QStringLiteral("O comando SQL %1 não foi encontrado.").arg(path));
    return StatementTemplate(QString::fromUtf8(file.readAll()), path);
}

StatementTemplate::StatementTemplate(QString text, QString origin)
    : m_text(std::move(text)), m_origin(std::move(origin)) {}

QStringList StatementTemplate::placeholders() const {
    QStringList names;
    forEachPlaceholder(m_text, [&names](const QString& name, int, int) {
        if (!names.contains(name))
            names << name;
    });
    return names;
}

QString StatementTemplate::fill(const StatementValues& values) const {
    QString result;
    int copied = 0;
    forEachPlaceholder(m_text, [&](const QString& name, int start, int end) {
        // A missing value throws in the middle of the scan, so no partly filled statement is ever
        // returned.
        const auto value = values.constFind(name);
        if (value == values.constEnd())
            throw data::AppError(
                data::AppError::Kind::Other,
                QStringLiteral("O comando SQL %1 usa o valor ${%2}, que o anexo não fornece.")
                    .arg(m_origin, name));
        // Text from the last copied position up to the placeholder goes in first, then the value:
        // "a ${x} b" with x = 1 gives "a 1 b".
        result += QStringView(m_text).mid(copied, start - copied);
        result += value->text();
        copied = end;
    });
    // The text after the last placeholder, or all of it when there are none.
    result += QStringView(m_text).mid(copied);
    return result;
}

} // namespace qarvel::annexes
