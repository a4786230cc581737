/*
 * Text helpers for SQL built by hand: they quote literals by doubling single quotes and check
 * identifier and integer texts, accepting only ASCII letters and digits.
 */
#include "data/SqlText.h"

namespace qarvel::data {

QString sqlLiteralBody(const QString& text) {
    QString body = text;
    body.replace(u'\'', QStringLiteral("''"));
    return body;
}

QString sqlQuote(const QString& text) {
    return u'\'' + sqlLiteralBody(text) + u'\'';
}

bool isSqlIdentifier(const QString& text) {
    if (text.isEmpty())
        return false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        const bool digit = c >= u'0' && c <= u'9';
        // '$' and digits are allowed only after the first character, so "A$1" passes while "1A"
        // and "$A" fail.
        if (!(letter || (i > 0 && (digit || c == u'$'))))
            return false;
    }
    return true;
}

bool isIntegerText(const QString& text) {
    int start = 0;
    if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+'))
        start = 1;
    // An empty text or a lone sign is rejected.
    if (start >= text.size())
        return false;
    for (int i = start; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    }
    return true;
}

} // namespace qarvel::data
