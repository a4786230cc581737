#pragma once

#include "data/firebird/Attachment.h"
#include "data/firebird/ResultSet.h"
#include "fixture/Scenario.h"
#include "tests/support/TestInstallation.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace qarvel::test {

// A fresh accounting database of one exercise holding the installed procedures, as the
// start-up leaves it (the exception ERRO, then the installation script), with the client row
// and entity 1 unless asked for an empty one.
class ProcedureDatabase {
public:
    enum class Contents { ClientRow, Empty };

    explicit ProcedureDatabase(int year = 2023, Contents contents = Contents::ClientRow);

    fb::Attachment& attachment() { return *m_attachment; }
    // Runs the installation script again, in a transaction of its own.
    void install();
    // Writes rows through a scenario and commits them.
    void write(const std::function<void(fixture::Scenario&)>& rows) const;
    // Runs a select in a transaction of its own, committed after every row was read: the
    // procedures may correct data while they run.
    fb::ResultSet select(const QString& sql);
    void execute(const QString& sql);

private:
    TestInstallation m_test;
    std::unique_ptr<fb::Attachment> m_attachment;
};

// The rows as "value | value | ...": null as "-", floating and scaled numbers with two
// decimals, dates as yyyy-MM-dd.
QStringList rowsAsText(const fb::ResultSet& rows);
// The rows as "NAME=value NAME=value ...", leaving out null and zero values and the prefix
// "OUT_" of the names: for wide results where few columns hold something.
QStringList filledColumns(const fb::ResultSet& rows);

} // namespace qarvel::test
