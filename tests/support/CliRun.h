#pragma once

#include "cli/CliOptions.h"
#include "cli/CliSession.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <gtest/gtest.h>

#include <optional>

namespace qarvel::test {

// One command line run in this process: its options parsed (a parse error fails the test), its
// messages kept to read back.
struct CliRun {
    explicit CliRun(const QStringList& arguments) {
        const std::optional<QString> error = cli::parseOptions(arguments, options);
        EXPECT_FALSE(error) << error.value_or(QString());
    }
    int exec() {
        QTextStream log(&messages);
        return cli::CliSession(options, log).run();
    }
    cli::CliOptions options;
    QString messages;
};

} // namespace qarvel::test
