/*
 * Wraps every event delivery so an exception escaping a handler goes no further. TerminateProgram
 * quits the application; any other exception is passed to the reporter, if one is set.
 */
#include "app/QarvelApplication.h"

#include "data/error/Errors.h"
#include "errors/ErrorReporter.h"

namespace qarvel::app {

QarvelApplication::QarvelApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool QarvelApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const data::TerminateProgram&) {
        quit();
    } catch (...) {
        if (m_reporter)
            m_reporter->report(std::current_exception());
    }
    // An event whose handler threw is reported as not handled.
    return false;
}

} // namespace qarvel::app
