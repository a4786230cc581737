/*
 * Turns Delphi-style number and date patterns into text using a LocaleData. For numbers,
 * formatNumber splits the pattern into sections, picks a section from the rounded value's sign and
 * zeroness, parses it into a NumberSection, and renders it with formatWithSection. Rounding
 * happens before the choice, so a value that only rounds to zero still takes the zero path. Dates
 * are handled by one scan over the pattern that counts runs of the same letter and expands locale
 * formats recursively.
 */
#include "data/format/Formatter.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace qarvel::format {

namespace {

// Quote characters are kept in each section's text because parseSection strips them later; a ';'
// inside quotes does not split.
QStringList splitSections(const QString& pattern) {
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

// One section of a number pattern, taken apart.
struct NumberSection {
    QString prefix;
    QString suffix;
    std::vector<QString> integerLiterals; // [i]: text between integer placeholders i-1 and i
    int integerPlaceholders = 0;
    int minInteger = 0;
    bool grouping = false;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool hasPlaceholders = false;
};

NumberSection parseSection(const QString& text) {
    NumberSection section;
    bool afterPoint = false;
    bool seenPlaceholder = false;
    bool seenZeroInInteger = false;
    QString pendingLiteral;
    // Literals seen before any placeholder become the prefix, literals between integer
    // placeholders attach to the placeholder that follows them, and everything else goes to the
    // suffix.
    auto flushLiteral = [&](bool atPlaceholder) {
        if (pendingLiteral.isEmpty())
            return;
        if (!seenPlaceholder)
            section.prefix += pendingLiteral;
        else if (!afterPoint && atPlaceholder)
            section.integerLiterals.back() += pendingLiteral;
        else
            section.suffix += pendingLiteral;
        pendingLiteral.clear();
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // An unterminated quote takes the rest of the section as literal text.
        if (c == u'"' || c == u'\'') {
            const int end = text.indexOf(c, i + 1);
            const int stop = end < 0 ? text.size() : end;
            pendingLiteral += text.mid(i + 1, stop - i - 1);
            i = stop;
            continue;
        }
        // Example: "#,0.00" gives two integer placeholders, minInteger 1, grouping on, and min and
        // max decimals 2; "#00" gives minInteger 2.
        if (c == u'0' || c == u'#') {
            if (afterPoint) {
                if (!pendingLiteral.isEmpty()) {
                    section.suffix += pendingLiteral;
                    pendingLiteral.clear();
                }
                ++section.maxDecimals;
                // minDecimals follows the last '0' after the point, so "0.0#" keeps one decimal
                // always and a second only when it is non-zero.
                if (c == u'0')
                    section.minDecimals = section.maxDecimals;
            } else {
                section.integerLiterals.emplace_back();
                flushLiteral(true);
                if (c == u'0')
                    seenZeroInInteger = true;
                ++section.integerPlaceholders;
                // Only placeholders from the first integer '0' onward count toward minInteger, so
                // a leading '#' never forces a digit.
                if (seenZeroInInteger)
                    ++section.minInteger;
            }
            seenPlaceholder = true;
            section.hasPlaceholders = true;
            continue;
        }
        if (c == u'.' && !afterPoint) {
            flushLiteral(false);
            afterPoint = true;
            seenPlaceholder = true;
            continue;
        }
        // After the point a ',' falls through and prints as a literal.
        if (c == u',' && !afterPoint) {
            section.grouping = true;
            continue;
        }
        pendingLiteral += c;
    }
    if (!pendingLiteral.isEmpty()) {
        if (seenPlaceholder)
            section.suffix += pendingLiteral;
        else
            section.prefix += pendingLiteral;
    }
    return section;
}

// Example: "1234567" with '.' gives "1.234.567"; a separator goes before each position whose
// remaining count is a multiple of three.
QString groupDigits(const QString& digits, QChar separator) {
    QString grouped;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            grouped += separator;
        grouped += digits[i];
    }
    return grouped;
}

QString formatWithSection(const NumberSection& section, const DecimalNumber& rounded,
                          const LocaleData& locale) {
    // A section with no placeholders prints only its literal text, such as a zero section that
    // holds just a dash.
    if (!section.hasPlaceholders)
        return section.prefix + section.suffix;

    // Zero yields an empty integer string here, so "#.00" prints 0,5 as ",50" while "0.00" pads to
    // "0,50".
    QString integer = QString::fromStdString(rounded.integerDigits());
    if (integer.size() < section.minInteger)
        integer = integer.rightJustified(section.minInteger, u'0');

    QString integerText;
    // Entry 0 is skipped because the first placeholder's leading literal always went to the
    // prefix.
    const bool interiorLiterals =
        std::any_of(section.integerLiterals.begin() + (section.integerLiterals.empty() ? 0 : 1),
                    section.integerLiterals.end(), [](const QString& s) { return !s.isEmpty(); });
    if (!interiorLiterals) {
        integerText = section.grouping ? groupDigits(integer, locale.thousandSeparator) : integer;
    } else {
        // Right-aligned digit placement; the leftmost placeholder takes any surplus digits.
        const int placeholders = section.integerPlaceholders;
        // Example: "00-00" with 12345 fills from the right (5, 4, "-", 3), then the first
        // placeholder takes the surplus "12", giving "123-45".
        int digitEnd = integer.size();
        QStringList parts;
        for (int p = placeholders - 1; p >= 0; --p) {
            QString digitText;
            if (p == 0) {
                digitText = integer.left(digitEnd);
                digitEnd = 0;
            } else if (digitEnd > 0) {
                digitText = integer.mid(digitEnd - 1, 1);
                --digitEnd;
            }
            parts.prepend(digitText);
            if (p > 0)
                parts.prepend(section.integerLiterals[p]);
        }
        integerText = parts.join(QString());
    }

    QString fraction = QString::fromStdString(rounded.fractionDigits());
    // Padding to maxDecimals and then trimming zeros down to minDecimals makes 1.5 with "0.0#"
    // print "1,5" and with "0.00" print "1,50".
    if (fraction.size() < section.maxDecimals)
        fraction = fraction.leftJustified(section.maxDecimals, u'0');
    int keep = fraction.size();
    while (keep > section.minDecimals && fraction[keep - 1] == u'0')
        --keep;
    fraction.truncate(keep);

    QString text = section.prefix + integerText;
    if (!fraction.isEmpty())
        text += locale.decimalSeparator + fraction;
    return text + section.suffix;
}

// Used for an empty positive section: up to 15 decimals, no trailing zeros, no grouping.
QString generalFormat(const DecimalNumber& value, const LocaleData& locale) {
    const DecimalNumber rounded = value.roundedTo(15);
    QString integer = QString::fromStdString(rounded.integerDigits());
    if (integer.isEmpty())
        integer = QStringLiteral("0");
    QString fraction = QString::fromStdString(rounded.fractionDigits());
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    QString text = integer;
    if (!fraction.isEmpty())
        text += locale.decimalSeparator + fraction;
    // A value that rounds to zero drops its minus sign.
    return rounded.negative && !rounded.isZero() ? u'-' + text : text;
}

} // namespace

Formatter::Formatter(const LocaleData& locale) : m_locale(locale) {}

QString Formatter::formatNumber(const QString& pattern, const DecimalNumber& value) const {
    const QStringList texts = splitSections(pattern);
    if (texts[0].isEmpty())
        return generalFormat(value, m_locale);
    const NumberSection positive = parseSection(texts[0]);
    // The zero test uses the positive section's decimals, so -0.004 with "#,0.00" rounds to zero
    // and prints "0,00" without a sign.
    const DecimalNumber roundedPositive = value.roundedTo(positive.maxDecimals);

    if (roundedPositive.isZero()) {
        if (texts.size() > 2 && !texts[2].isEmpty()) {
            const NumberSection zero = parseSection(texts[2]);
            return formatWithSection(zero, value.roundedTo(zero.maxDecimals), m_locale);
        }
        // formatWithSection ignores the sign flag, so a negative value that rounds to zero prints
        // here unsigned.
        return formatWithSection(positive, roundedPositive, m_locale);
    }
    if (!value.negative)
        return formatWithSection(positive, roundedPositive, m_locale);
    // The negative section prints the magnitude only; any minus sign must be written in that
    // section's own literals.
    if (texts.size() > 1 && !texts[1].isEmpty()) {
        const NumberSection negative = parseSection(texts[1]);
        const DecimalNumber rounded = value.roundedTo(negative.maxDecimals);
        return formatWithSection(negative, rounded, m_locale);
    }
    // Without a negative section the minus goes in front of the whole text, prefix included.
    return u'-' + formatWithSection(positive, roundedPositive, m_locale);
}

QString Formatter::formatMoney(const QString& pattern, Money value) const {
    return formatNumber(pattern, DecimalNumber::fromMoney(value));
}

QString Formatter::formatFloat(const QString& pattern, double value) const {
    return formatNumber(pattern, DecimalNumber::fromDouble(value));
}

QString Formatter::formatInteger(const QString& pattern, std::int64_t value) const {
    return formatNumber(pattern, DecimalNumber::fromInteger(value));
}

QString Formatter::formatDate(const QString& pattern, const QDate& value) const {
    // A date alone is formatted as midnight, so the 'c' token prints the date only.
    return formatDateTime(pattern, QDateTime(value, QTime(0, 0)));
}

QString Formatter::formatDateTime(const QString& pattern, const QDateTime& value) const {
    const QDate date = value.date();
    const QTime time = value.time();
    QString out;
    bool lastWasHour = false;
    // Counts the run of one letter regardless of case, so "DD" and "dd" take the same branch.
    auto count = [&](int i, QChar letter) {
        int n = 0;
        while (i + n < pattern.size() && pattern[i + n].toLower() == letter)
            ++n;
        return n;
    };
    auto two = [](int v) {
        return QString::number(v).rightJustified(2, u'0');
    };
    for (int i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        const QChar lower = c.toLower();
        // The closing quote is skipped together with the quoted text.
        if (c == u'"' || c == u'\'') {
            const int end = pattern.indexOf(c, i + 1);
            const int stop = end < 0 ? pattern.size() : end;
            out += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (lower == u'a' && pattern.mid(i, 5).toLower() == QLatin1String("am/pm")) {
            out += time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            i += 5;
            continue;
        }
        if (lower == u'a' && pattern.mid(i, 3).toLower() == QLatin1String("a/p")) {
            out += time.hour() < 12 ? QStringLiteral("a") : QStringLiteral("p");
            i += 3;
            continue;
        }
        // Checked after am/pm and a/p; the locale strings may be empty, and then the token prints
        // nothing.
        if (lower == u'a' && pattern.mid(i, 4).toLower() == QLatin1String("ampm")) {
            out += time.hour() < 12 ? m_locale.timeAmString : m_locale.timePmString;
            i += 4;
            continue;
        }
        const int n = count(i, lower);
        switch (lower.unicode()) {
        case u'd':
            if (n <= 2)
                out += n == 1 ? QString::number(date.day()) : two(date.day());
            else if (n == 3)
                out += m_locale.shortDayNames.value(date.dayOfWeek() % 7);
            else if (n == 4)
                out += m_locale.longDayNames.value(date.dayOfWeek() % 7);
            else if (n == 5)
                out += formatDateTime(m_locale.shortDateFormat, value);
            else
                out += formatDateTime(m_locale.longDateFormat, value);
            i += n;
            lastWasHour = false;
            continue;
        case u'm':
            // The hour flag survives ':' and other literals, which do not reset it, so "h:mm"
            // prints minutes while "mm/yyyy" prints the month.
            if (lastWasHour && n <= 2) {
                out += n == 1 ? QString::number(time.minute()) : two(time.minute());
            } else if (n <= 2) {
                out += n == 1 ? QString::number(date.month()) : two(date.month());
            } else if (n == 3) {
                out += m_locale.shortMonthNames.value(date.month() - 1);
            } else {
                out += m_locale.longMonthNames.value(date.month() - 1);
            }
            i += n;
            lastWasHour = false;
            continue;
        case u'y':
            // Example: year 2024 gives "24" for y or yy and "2024" for three or more.
            out += n <= 2 ? two(date.year() % 100) : QString::number(date.year());
            i += n;
            lastWasHour = false;
            continue;
        case u'h':
            out += n == 1 ? QString::number(time.hour()) : two(time.hour());
            i += n;
            lastWasHour = true;
            continue;
        case u'n':
            out += n == 1 ? QString::number(time.minute()) : two(time.minute());
            i += n;
            lastWasHour = false;
            continue;
        case u's':
            out += n == 1 ? QString::number(time.second()) : two(time.second());
            i += n;
            lastWasHour = false;
            continue;
        case u'z':
            // "z" prints 7 ms as "7" and "zzz" prints "007".
            out += n < 3 ? QString::number(time.msec())
                         : QString::number(time.msec()).rightJustified(3, u'0');
            i += n;
            lastWasHour = false;
            continue;
        case u't':
            out +=
                formatDateTime(n == 1 ? m_locale.shortTimeFormat : m_locale.longTimeFormat, value);
            i += n;
            lastWasHour = false;
            continue;
        case u'c':
            out += formatDateTime(m_locale.shortDateFormat, value);
            // The time is appended only when it is not exactly midnight.
            if (time != QTime(0, 0))
                out += u' ' + formatDateTime(m_locale.longTimeFormat, value);
            i += 1;
            lastWasHour = false;
            continue;
        case u'/':
            // The separator tokens do not touch lastWasHour.
            out += m_locale.dateSeparator;
            ++i;
            continue;
        case u':':
            out += m_locale.timeSeparator;
            ++i;
            continue;
        default:
            out += c;
            ++i;
            continue;
        }
    }
    return out;
}

// Day, month and year are read in that order whatever the short date pattern says.
QDate Formatter::parseShortDate(const QString& text) const {
    const QStringList parts = text.trimmed().split(m_locale.dateSeparator);
    if (parts.size() != 3)
        return QDate();
    bool okDay = false;
    bool okMonth = false;
    bool okYear = false;
    const int day = parts[0].toInt(&okDay);
    const int month = parts[1].toInt(&okMonth);
    int year = parts[2].toInt(&okYear);
    if (!okDay || !okMonth || !okYear)
        return QDate();
    // A year of one or two digits lands in 2000 to 2099, so "5/3/24" becomes 5 March 2024; an
    // impossible day or month gives an invalid QDate.
    if (parts[2].size() <= 2)
        year += 2000;
    return QDate(year, month, day);
}

} // namespace qarvel::format
