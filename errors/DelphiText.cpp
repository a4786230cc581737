/*
 * Provides 1-based string helpers over QString. pos adds one to indexOf, so "not found" (-1)
 * becomes 0. copy raises start to at least 1, then converts it to a 0-based index for mid.
 */
#include "errors/DelphiText.h"

namespace qarvel::errors {

int pos(const QString& needle, const QString& haystack) {
    return int(haystack.indexOf(needle)) + 1;
}

QString copy(const QString& text, int start, int count) {
    if (start < 1)
        start = 1;
    if (count < 1 || start > text.size())
        return QString();
    return text.mid(start - 1, count);
}

QString upperAscii(const QString& text) {
    QString upper = text;
    for (QChar& c : upper) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    }
    return upper;
}

} // namespace qarvel::errors
