/*
 * Implements the factories that, with code() and default construction, are the only ways to make
 * an SqlFragment, each turning its input into SQL text by its own rule.
 */
#include "annexes/common/SqlFragment.h"

#include "data/SqlText.h"
#include "data/error/Errors.h"

namespace qarvel::annexes {

SqlFragment SqlFragment::number(qint64 value) {
    return SqlFragment(QString::number(value));
}

SqlFragment SqlFragment::identifier(const QString& name) {
    // Any name isSqlIdentifier refuses is rejected before it can become statement text.
    if (!data::isSqlIdentifier(name))
        throw data::AppError(data::AppError::Kind::Other,
                             QStringLiteral("\"%1\" não é um nome de tabela ou coluna.").arg(name));
    return SqlFragment(name);
}

SqlFragment SqlFragment::quoted(const QString& value) {
    return SqlFragment(data::sqlQuote(value));
}

SqlFragment SqlFragment::likePrefix(const QString& value) {
    // The wildcard goes after the escaped body, inside the closing quote: ab becomes 'ab%'.
    return SqlFragment(u'\'' + data::sqlLiteralBody(value) + QStringLiteral("%'"));
}

SqlFragment SqlFragment::date(const QDate& date, const char* format) {
    return SqlFragment(u'\'' + date.toString(QString::fromLatin1(format)) + u'\'');
}

SqlFragment SqlFragment::storedCondition(const QString& condition) {
    return SqlFragment(condition);
}

} // namespace qarvel::annexes
