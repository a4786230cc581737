#pragma once

#include <QApplication>

namespace qarvel::errors {
class ErrorReporter;
}

namespace qarvel::app {

// The application object: an error that escapes any event handler reaches the error reporter
// instead of ending the program.
class QarvelApplication : public QApplication {
    Q_OBJECT
public:
    QarvelApplication(int& argc, char** argv);

    void setReporter(errors::ErrorReporter* reporter) { m_reporter = reporter; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    errors::ErrorReporter* m_reporter = nullptr;
};

} // namespace qarvel::app
