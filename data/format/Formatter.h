#pragma once

#include "data/format/DecimalNumber.h"
#include "data/format/LocaleData.h"
#include "data/format/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace qarvel::format {

// Formats numbers and dates with the Delphi-style patterns that layouts and messages use
// ("#,0.00;-#,0.00", "00000", "#00", "#,0.00%;-#,0.00%", "dd/mm/yyyy", "dddddd",
// "DD \"de\" MMMMM \"de\" YYYY", "h:mm:ss ").
//
// Number patterns: up to three sections (positive;negative;zero) split by ';'. '0' is a digit
// always shown, '#' a digit shown when significant, '.' the decimal point, ',' anywhere in the
// integer part turns on thousands grouping, text in single or double quotes and any other
// character print as they are. A negative value without a negative section gets a leading '-';
// an empty or missing section falls back to the positive one. A value that rounds to zero uses
// the zero section and never prints a minus sign.
class Formatter {
public:
    explicit Formatter(const LocaleData& locale = LocaleData::brazilianPortuguese());

    const LocaleData& locale() const { return m_locale; }

    QString formatNumber(const QString& pattern, const DecimalNumber& value) const;
    QString formatMoney(const QString& pattern, Money value) const;
    QString formatFloat(const QString& pattern, double value) const;
    QString formatInteger(const QString& pattern, std::int64_t value) const;

    // Date and time patterns are case-insensitive: d dd ddd dddd ddddd dddddd, m mm mmm mmmm
    // (minutes right after an hour token), yy yyyy, h hh, n nn, s ss, z zzz, t tt, am/pm, a/p,
    // '/' and ':' as the locale's separators, quoted text as it is.
    QString formatDateTime(const QString& pattern, const QDateTime& value) const;
    QString formatDate(const QString& pattern, const QDate& value) const;

    // Parses a date written in the short date format ("dd/mm/yyyy"); an invalid date gives an
    // invalid QDate.
    QDate parseShortDate(const QString& text) const;

private:
    LocaleData m_locale;
};

} // namespace qarvel::format
