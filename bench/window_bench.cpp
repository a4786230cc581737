// The main window's start as the user waits for it: a process that starts QARVEL's main window
// on a demo installation (creation, show steps, the start-up marking as the program runs it)
// and ends when the window first paints; with --minimal, a bare main window with a status bar.
// command_bench times the two whole processes against each other.
//
//   window_bench <demo folder>
//   window_bench --minimal
#include "app/FundebExpenseMarking.h"
#include "app/TFrmPrincipalRO.h"
#include "bench/DemoFolder.h"
#include "data/ScriptedInteraction.h"
#include "data/error/Errors.h"
#include "sql/InstallationScript.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using namespace qarvel;

namespace {

// Ends the event loop once any widget of `window` has painted.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* window) : m_window(window) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget && widget->window() == m_window) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    QWidget* m_window;
};

int minimalWindow() {
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("QARVEL"), &window));
    window.statusBar()->addWidget(new QLabel(QStringLiteral("Exercício: 2026"), &window));
    FirstPaint paint(&window);
    window.show();
    return QApplication::exec();
}

int mainWindow(const QString& folder) {
    const std::optional<fixture::Installation> installation = bench::demoInstallation(folder);
    if (!installation)
        return 2;
    const data::Configuration configuration = installation->configuration();
    data::ScriptedInteraction ui;
    ui.answer(data::MessageButton::Yes); // go on past the apportionment notice, if any
    app::FundebExpenseMarking marking;
    app::MainWindowSetup setup;
    setup.configuration = &configuration;
    setup.account = data::ServiceAccount::fromEnvironment();
    setup.ui = &ui;
    setup.userName = QStringLiteral("bench");
    setup.scripts.procedures = sql::installationScript();
    setup.scripts.rules2020 = sql::rules2020Script();
    setup.marking = &marking;

    app::TFrmPrincipalRO window(setup);
    try {
        window.FormCreate();
    } catch (const data::TerminateProgram&) {
        std::fprintf(stderr, "%s\n", ui.transcript().join(u'\n').toUtf8().constData());
        return 1;
    }
    FirstPaint paint(&window);
    window.show();
    const int code = QApplication::exec();
    const std::vector<data::Message> messages = ui.messages();
    const bool failed = std::any_of(messages.begin(), messages.end(), [](const data::Message& m) {
        return m.icon == data::MessageIcon::Error;
    });
    if (window.endRequested() || failed) {
        std::fprintf(stderr, "%s\n", ui.transcript().join(u'\n').toUtf8().constData());
        return 1;
    }
    return code;
}

} // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "uso: window_bench <pasta de demonstração> | --minimal\n");
        return 2;
    }
    return arguments[1] == QLatin1String("--minimal") ? minimalWindow() : mainWindow(arguments[1]);
}
