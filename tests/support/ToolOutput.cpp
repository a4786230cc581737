/*
 * Runs an external tool and waits for it, returning its standard output; pdfText builds the
 * pdftotext arguments.
 */
#include "tests/support/ToolOutput.h"

#include <QProcess>

namespace qarvel::test {

QString toolOutput(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // Waits up to 30 s; a timeout, crash or non-zero exit code each yields the placeholder text.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return QStringLiteral("<%1 falhou>").arg(program);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdfText(const QString& file, bool keepLayout) {
    QStringList arguments;
    if (keepLayout)
        arguments << QStringLiteral("-layout");
    // The output name "-" sends the text to standard output.
    arguments << file << QStringLiteral("-");
    return toolOutput(QStringLiteral("pdftotext"), arguments);
}

} // namespace qarvel::test
