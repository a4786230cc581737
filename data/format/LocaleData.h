#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace qarvel::format {

// Regional settings that reports and messages print with; built in, so output never
// depends on the machine's locale.
struct LocaleData {
    QChar decimalSeparator;
    QChar thousandSeparator;
    QChar dateSeparator;
    QChar timeSeparator;
    QString shortDateFormat;
    QString longDateFormat;
    QString shortTimeFormat;
    QString longTimeFormat;
    QStringList shortMonthNames; // 12 entries, January first
    QStringList longMonthNames;
    QStringList shortDayNames; // 7 entries, Sunday first
    QStringList longDayNames;
    QString timeAmString;
    QString timePmString;

    static const LocaleData& brazilianPortuguese();
};

} // namespace qarvel::format
