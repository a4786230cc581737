// QARVEL on the command line: generates annexes without windows, through the same flow as the
// main window.
#include "annexes/CommandTable.h"
#include "cli/CliOptions.h"
#include "cli/CliSession.h"

#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

using namespace qarvel;

int main(int argc, char* argv[]) {
    // Reports need fonts and painting but no screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("QARVEL"));
    QTextStream out(stdout);
    QTextStream log(stderr);

    cli::CliOptions options;
    const std::optional<QString> error =
        cli::parseOptions(QGuiApplication::arguments().mid(1), options);
    if (error) {
        log << *error << Qt::endl;
        return cli::BadArgument;
    }
    if (options.help) {
        out << cli::helpText();
        return cli::Success;
    }
    if (options.list) {
        out << cli::commandListing();
        return cli::Success;
    }
    return cli::CliSession(options, log).run();
}
