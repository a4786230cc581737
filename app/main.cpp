// QARVEL: the statutory report annexes of a municipality's accounting office.
#include "analytics/AnalyticsAccess.h"
#include "app/EndOnSignal.h"
#include "app/FundebExpenseMarking.h"
#include "app/QarvelApplication.h"
#include "app/QtInteraction.h"
#include "app/TFrmPrincipalRO.h"
#include "data/Configuration.h"
#include "data/StopSignals.h"
#include "data/error/Errors.h"
#include "errors/TrataErros.h"
#include "report/ui/DesignerWindow.h"
#include "report/ui/ReportDevices.h"
#include "sql/InstallationScript.h"

#include <QTimer>

using namespace qarvel;

int main(int argc, char* argv[]) {
    // Before any thread starts, so that the database engine never sees the signals.
    data::StopSignals stop;
    app::QarvelApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("QARVEL"));
    application.setApplicationVersion(QStringLiteral(QARVEL_VERSION));

    const data::Configuration configuration(
        data::Configuration::systemEnvironment(QCoreApplication::applicationFilePath()));
    app::QtInteraction ui;
    analytics::AnalyticsAccess analyticsAccess(analytics::AnalyticsSettings::fromEnvironment(),
                                               configuration, QStringLiteral(QARVEL_VERSION));

    app::MainWindowSetup setup;
    setup.configuration = &configuration;
    setup.account = data::ServiceAccount::fromEnvironment();
    setup.ui = &ui;
    const QStringList arguments = QCoreApplication::arguments();
    // The user name is the third command-line word (index 2): "qarvel x maria" gives "maria", and
    // with two words or fewer it stays empty.
    setup.userName = arguments.size() > 2 ? arguments[2] : QString();
    setup.version = QStringLiteral(QARVEL_VERSION);
    setup.scripts.procedures = sql::installationScript();
    setup.scripts.rules2020 = sql::rules2020Script();
    setup.alternativeHandler = errors::usesAlternativeHandler(configuration.executableBaseName());
    setup.installDevices = [](report::Report& report, QWidget* parent) {
        report::ui::installWidgetDevices(report, parent);
    };
    setup.runDesigner = [](report::Report& report, QWidget* parent) {
        report::ui::runDesigner(report, parent);
    };
    // The setup keeps only a pointer to the marking. Because it is declared before the window, it
    // is destroyed after the window and outlives every use through the setup.
    app::FundebExpenseMarking marking;
    setup.marking = &marking;
    setup.analytics = &analyticsAccess;

    app::TFrmPrincipalRO window(setup);
    // The place is worked out anew on each call from the window's current dm. It is empty while dm
    // or its CadCli is null, as it is before FormCreate has run.
    analyticsAccess.setEntityPlace([&window] {
        const data::Tdm* dm = window.dm();
        return dm && dm->CadCli ? analytics::EntityPlace{dm->CadCli->CIDADE(), dm->CadCli->Estado()}
                                : analytics::EntityPlace{};
    });
    ui.setParent(&window);
    application.setReporter(&window.reporter());
    // Queued, so quit is posted and runs from the event loop, not inside the call that emits the
    // request.
    QObject::connect(&window, &app::TFrmPrincipalRO::programEndRequested, &application,
                     &QCoreApplication::quit, Qt::QueuedConnection);

    try {
        // A TerminateProgram thrown while the window is being created ends the program with code 1
        // before anything is shown.
        window.FormCreate();
    } catch (const data::TerminateProgram&) {
        return 1;
    }
    const app::EndOnSignal endOnSignal(stop, window, ui);
    window.showMaximized();
    // When start-up has already asked to end, the event loop is never entered. A caught stop
    // signal gives its own exit code; otherwise the code is 0.
    if (window.endRequested())
        return stop.requested() ? data::StopSignals::exitCode(stop.signal()) : 0;

    // QARVEL_SCREENSHOT=<file.png> saves a picture of the shown window and ends the program.
    const QString screenshot = qEnvironmentVariable("QARVEL_SCREENSHOT");
    if (!screenshot.isEmpty()) {
        // The 300 ms delay lets the event loop lay out and paint the maximized window first. The
        // fixed 1366×800 size gives every picture the same dimensions, and the exit code is 0 only
        // when the file was saved.
        QTimer::singleShot(300, &window, [&window, screenshot] {
            window.resize(1366, 800);
            const bool saved = window.grab().save(screenshot);
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    const int code = application.exec();
    // A stop signal overrides the event loop's code with the signal's exit code.
    return stop.requested() ? data::StopSignals::exitCode(stop.signal()) : code;
}
