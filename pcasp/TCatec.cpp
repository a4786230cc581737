/*
 * Splits a dotted expense category into five parts plus a run-together detail, and writes it back
 * either dotted or run together, with the state's default sub-element zeros when there is no
 * detail.
 */
#include "pcasp/TCatec.h"

#include "pcasp/TPCASPUF.h"

#include <QStringList>

namespace qarvel::pcasp {

TCatec::TCatec(const QString& code) {
    const QStringList parts = code.split(u'.');
    QString* fields[] = {&Categoria, &Grupo, &Modalidade, &Elemento, &Desdobro};
    // Pieces past the fifth are appended without dots, so "3.1.90.11.01.02.03" gives Subdesdobro
    // "0203". Fewer than five pieces leave the later parts empty.
    for (int i = 0; i < parts.size(); ++i) {
        if (i < 5)
            *fields[i] = parts[i];
        else
            Subdesdobro += parts[i];
    }
}

QString TCatec::ToString() const {
    QString text = Categoria + u'.' + Grupo + u'.' + Modalidade + u'.' + Elemento;
    if (!Desdobro.isEmpty())
        text += u'.' + Desdobro;
    if (!Subdesdobro.isEmpty())
        text += u'.' + Subdesdobro;
    return text;
}

QString TCatec::ToString(const QString& estado) const {
    const QString detail = Subdesdobro.isEmpty()
                               ? QString(defaultSubElementDigits(estado), QLatin1Char('0'))
                               : Subdesdobro;
    return Categoria + Grupo + Modalidade + Elemento + Desdobro + detail;
}

} // namespace qarvel::pcasp
