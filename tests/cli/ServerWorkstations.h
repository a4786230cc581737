#pragma once

#include "data/ServiceAccount.h"
#include "data/firebird/Attachment.h"
#include "data/firebird/ResultSet.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/TempDir.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace qarvel::test {

// An installation whose accounting database lives on a Firebird server on loopback, with the
// folder every workstation shares (VORN.INI, ANEXOS). The test talks to the database through a
// connection of its own, as one more workstation would.
class ServerWorkstations {
public:
    static const data::ServiceAccount kService;

    // Starts the server and creates the databases with the client, an entity and an allotment
    // of the year 2023; false when that failed (see log()).
    bool start();
    QString log() const { return m_server.log(); }

    FirebirdServer& server() { return m_server; }
    fb::Attachment& database();
    // Runs `sql` in a transaction of its own, committed.
    void execute(const QString& sql);
    // Attaches again, after the server was stopped and started.
    void reattach();

    // The command line that generates Annex 05 of March and, with `publish`, publishes it.
    QStringList annex05(bool publish) const;

    QString published() const;
    // The PDF under its published name; empty when there is none.
    QByteArray publishedPdf() const;
    // The PDFs of the rows of Annex 05 of March.
    std::vector<QByteArray> rowPdfs();
    // The journal and the copy of a publication not settled.
    QStringList leftovers() const;

private:
    FirebirdServer m_server;
    TempDir m_workstation;
    QString m_database;
    std::unique_ptr<fb::Attachment> m_attachment;
};

} // namespace qarvel::test
