/*
 * Builds each test's installation by copying empty databases into a temporary folder, then reaches
 * the accounting database through a fixed service account. write() opens its own attachment, lets
 * the caller add rows through a scenario and commits them; seedClient() goes through write() as
 * well.
 */
#include "tests/support/TestInstallation.h"

#include "data/ConnectionParams.h"

#include <QFile>

namespace qarvel::test {

namespace {

data::ServiceAccount testAccount() {
    return data::ServiceAccount{QStringLiteral("KRVVORN8"), QStringLiteral("tkwd")};
}

// The empty databases the build made once (see tests/support/CMakeLists.txt): copying them is
// much faster than running the schema for every test.
fixture::Installation emptyInstallation() {
    return fixture::Installation::at(QStringLiteral(QARVEL_EMPTY_INSTALLATION),
                                     QARVEL_EMPTY_INSTALLATION_YEAR);
}

} // namespace

// Member order matters here: m_dir is declared first, so its folder exists before the copy, and
// the configuration is read from the copied installation.
TestInstallation::TestInstallation(int year)
    : m_account(testAccount()),
      m_installation(fixture::Installation::copy(m_dir.path(), year, emptyInstallation())),
      m_configuration(m_installation.configuration()) {}

std::unique_ptr<fb::Attachment> TestInstallation::attachAccounting() const {
    return std::make_unique<fb::Attachment>(
        data::conexaoParams(m_installation.accountingDatabase(), m_account));
}

void TestInstallation::configure(data::Connection& connection) const {
    connection.setParams(data::conexaoParams(m_installation.accountingDatabase(), m_account),
                         data::readCommittedWait());
}

void TestInstallation::write(const std::function<void(fixture::Scenario&)>& rows) const {
    // The scenario is destroyed before this attachment, so the attachment outlives the commit.
    const auto attachment = attachAccounting();
    fixture::Scenario scenario(*attachment);
    rows(scenario);
    scenario.commit();
}

void TestInstallation::seedClient(const QString& city) const {
    write([&](fixture::Scenario& s) {
        s.client(m_installation.year(), city, QStringLiteral("RO"), QStringLiteral("PREFEITURA"));
        s.entity(1, QStringLiteral("PREFEITURA MUNICIPAL"), 1);
    });
}

void TestInstallation::writeVornIni(const QByteArray& text) const {
    QFile file(m_installation.vornIniPath());
    // Truncate so shorter text leaves none of the old content behind.
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text);
}

} // namespace qarvel::test
