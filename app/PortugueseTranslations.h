#pragma once

#include <QTranslator>

class QCoreApplication;

namespace qarvel::app {

// Qt's own Brazilian Portuguese texts (message box buttons, file and print dialogs), installed
// on the application for as long as this object lives.
class PortugueseTranslations {
public:
    explicit PortugueseTranslations(QCoreApplication& application);
    ~PortugueseTranslations();
    PortugueseTranslations(const PortugueseTranslations&) = delete;
    PortugueseTranslations& operator=(const PortugueseTranslations&) = delete;

    bool loaded() const { return m_loaded; }

private:
    QCoreApplication& m_application;
    QTranslator m_qtbase;
    bool m_loaded = false;
};

} // namespace qarvel::app
