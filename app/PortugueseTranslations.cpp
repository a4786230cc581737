/*
 * Loads Qt's qtbase translation for Brazilian Portuguese from Qt's own translations folder and
 * installs it on the application. Success is recorded in m_loaded, so the destructor removes the
 * translator only if it was installed.
 */
#include "app/PortugueseTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QtGlobal>

namespace qarvel::app {

PortugueseTranslations::PortugueseTranslations(QCoreApplication& application)
    : m_application(application) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The file is looked up as qtbase, then "_", then the locale name, inside Qt's folder.
    // m_loaded is true only if both loading and installing succeed.
    m_loaded = m_qtbase.load(QLocale(QLocale::Portuguese, QLocale::Brazil),
                             QStringLiteral("qtbase"), QStringLiteral("_"), folder) &&
               m_application.installTranslator(&m_qtbase);
    // The program still works, with Qt's dialogs in English.
    if (!m_loaded)
        qWarning("Traduções do Qt para português (Brasil) não encontradas em %s.",
                 qUtf8Printable(folder));
}

PortugueseTranslations::~PortugueseTranslations() {
    if (m_loaded)
        m_application.removeTranslator(&m_qtbase);
}

} // namespace qarvel::app
