#pragma once

#include "app/PortugueseTranslations.h"

#include <QApplication>

namespace qarvel::errors {
class ErrorReporter;
}

namespace qarvel::app {

// The application object: Qt's dialogs speak Portuguese, and an error that escapes any event
// handler reaches the error reporter instead of ending the program.
class QarvelApplication : public QApplication {
    Q_OBJECT
public:
    QarvelApplication(int& argc, char** argv);

    void setReporter(errors::ErrorReporter* reporter) { m_reporter = reporter; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    errors::ErrorReporter* m_reporter = nullptr;
    PortugueseTranslations m_translations{*this};
};

} // namespace qarvel::app
