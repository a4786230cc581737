#pragma once

#include <QMetaObject>
#include <QString>
#include <QtGlobal>

class QShowEvent;
class QWidget;

namespace qarvel::analytics {

class AnalyticsAccess;

// The class name of a window without its namespace, as page views report it.
QString formClassName(const QMetaObject& metaObject);
// Waiting, background, log-on and main windows that are never reported.
bool isExcludedForm(const QString& className);
// Sends a page view named after the window's class unless the class is excluded or no
// measurement identifier was configured.
void formShown(AnalyticsAccess* analytics, const QMetaObject& metaObject);

// The base of the program's windows: showing one sends a page view. `Base` is the Qt window
// class (QMainWindow, QWidget, QDialog).
template <class Base> class TrackedForm : public Base {
public:
    explicit TrackedForm(AnalyticsAccess* analytics, QWidget* parent = nullptr,
                         Qt::WindowFlags flags = {})
        : Base(parent, flags), m_analytics(analytics) {}

protected:
    void showEvent(QShowEvent* event) override {
        Base::showEvent(event);
        formShown(m_analytics, *this->metaObject());
    }

private:
    AnalyticsAccess* m_analytics;
};

} // namespace qarvel::analytics
