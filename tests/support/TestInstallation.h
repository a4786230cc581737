#pragma once

#include "data/Configuration.h"
#include "data/Connection.h"
#include "data/ServiceAccount.h"
#include "data/firebird/Attachment.h"
#include "fixture/Installation.h"
#include "fixture/Scenario.h"
#include "tests/support/TempDir.h"

#include <functional>
#include <memory>

namespace qarvel::test {

// A fresh installation in a temporary folder: VORN.INI and both embedded databases.
class TestInstallation {
public:
    explicit TestInstallation(int year = 2023);

    const fixture::Installation& installation() const { return m_installation; }
    const data::Configuration& configuration() const { return m_configuration; }
    const data::ServiceAccount& account() const { return m_account; }
    QString root() const { return m_dir.path(); }

    std::unique_ptr<fb::Attachment> attachAccounting() const;
    // Points a connection at the accounting database with the program's parameters.
    void configure(data::Connection& connection) const;
    // Writes rows through a scenario and commits them.
    void write(const std::function<void(fixture::Scenario&)>& rows) const;
    // The client row and entity 1, as most tests need.
    void seedClient(const QString& city = QStringLiteral("PORTO VELHO")) const;
    // Replaces VORN.INI with `text`.
    void writeVornIni(const QByteArray& text) const;

private:
    TempDir m_dir;
    data::ServiceAccount m_account;
    fixture::Installation m_installation;
    data::Configuration m_configuration;
};

} // namespace qarvel::test
