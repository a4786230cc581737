// QARVEL on the command line: generates annexes without windows, through the same flow as the
// main window.
#include "annexes/CommandTable.h"
#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/ErrorExit.h"
#include "data/StopSignals.h"

#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

using namespace qarvel;

int main(int argc, char* argv[]) {
    // Before any thread starts, so that the database engine never sees the signals.
    data::StopSignals stop;
    QTextStream log(stderr);
    return cli::guarded(log, &stop, [&]() {
        // Reports need fonts and painting but no screen.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication application(argc, argv);
        application.setApplicationName(QStringLiteral("QARVEL"));
        application.setApplicationVersion(QStringLiteral(QARVEL_VERSION));
        QTextStream out(stdout);

        cli::CliOptions options;
        const std::optional<QString> error =
            cli::parseOptions(QGuiApplication::arguments().mid(1), options);
        if (error) {
            log << *error << Qt::endl;
            return int(cli::BadArgument);
        }
        if (options.help) {
            out << cli::helpText();
            return int(cli::Success);
        }
        if (options.list) {
            out << cli::commandListing();
            return int(cli::Success);
        }
        return cli::CliSession(options, log, &stop, &out).run();
    });
}
