/*
 * Defines the Brazilian Portuguese settings that Formatter uses by default.
 */
#include "data/format/LocaleData.h"

namespace qarvel::format {

const LocaleData& LocaleData::brazilianPortuguese() {
    // Aggregate order follows the struct: ',' decimal, '.' thousands, then the date and time
    // separators and formats, month and day names, and empty am and pm strings, so "ampm" prints
    // nothing. The function-local static is built once on first call and shared by reference after
    // that.
    static const LocaleData data{
        u',',
        u'.',
        u'/',
        u':',
        QStringLiteral("dd/mm/yyyy"),
        QStringLiteral("dddd, d' de 'mmmm' de 'yyyy"),
        QStringLiteral("hh:nn"),
        QStringLiteral("hh:nn:ss"),
        {QStringLiteral("jan"), QStringLiteral("fev"), QStringLiteral("mar"), QStringLiteral("abr"),
         QStringLiteral("mai"), QStringLiteral("jun"), QStringLiteral("jul"), QStringLiteral("ago"),
         QStringLiteral("set"), QStringLiteral("out"), QStringLiteral("nov"),
         QStringLiteral("dez")},
        {QStringLiteral("janeiro"), QStringLiteral("fevereiro"), QStringLiteral("março"),
         QStringLiteral("abril"), QStringLiteral("maio"), QStringLiteral("junho"),
         QStringLiteral("julho"), QStringLiteral("agosto"), QStringLiteral("setembro"),
         QStringLiteral("outubro"), QStringLiteral("novembro"), QStringLiteral("dezembro")},
        {QStringLiteral("dom"), QStringLiteral("seg"), QStringLiteral("ter"), QStringLiteral("qua"),
         QStringLiteral("qui"), QStringLiteral("sex"), QStringLiteral("sáb")},
        {QStringLiteral("domingo"), QStringLiteral("segunda-feira"), QStringLiteral("terça-feira"),
         QStringLiteral("quarta-feira"), QStringLiteral("quinta-feira"),
         QStringLiteral("sexta-feira"), QStringLiteral("sábado")},
        QString(),
        QString(),
    };
    return data;
}

} // namespace qarvel::format
