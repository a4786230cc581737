/*
 * Sets up a Firebird server on loopback with an accounting database and a chart-of-accounts
 * database for 2023, seeded with a client, an entity, a unit and an allotment. It also writes a
 * VORN.INI in a temporary workstation folder that points at that server, so CLI tests can run the
 * Annex 05 command against it. The fixture's own attachment is made by reattach(), which start()
 * calls. database(), execute() and rowPdfs() dereference that attachment, so they need a
 * successful start() first. The other methods read back what a run left: the published PDF, the
 * stored row PDFs and any files of an unsettled publication.
 */
#include "tests/cli/ServerWorkstations.h"

#include "data/Connection.h"
#include "data/ConnectionParams.h"
#include "data/firebird/Transaction.h"
#include "fixture/FixtureDatabase.h"
#include "fixture/Scenario.h"

#include <QDir>
#include <QFile>

namespace qarvel::test {

// The account is created on the server in start(). The same account is used to create both
// databases and to attach to them.
const data::ServiceAccount ServerWorkstations::kService{QStringLiteral("KRVVORN8"),
                                                        QStringLiteral("tkwd")};

bool ServerWorkstations::start() {
    if (!m_server.start())
        return false;
    m_server.createUser(kService);
    // The path is in the "host:folder/file" form a Firebird connection string takes.
    m_database = m_server.host() + u':' + m_server.makeFolder(QStringLiteral("ARQ2023")) +
                 QStringLiteral("VORN2023.FDB");
    fixture::createAccountingDatabase(m_database, kService);
    fixture::createPcaspDatabase(m_server.host() + u':' +
                                     m_server.makeFolder(QStringLiteral("TABDEF")) +
                                     QStringLiteral("TCE_PCASP.FDB"),
                                 kService);
    // The seed rows below are written through this attachment, so it must exist before the
    // Scenario is built.
    reattach();
    {
        fixture::Scenario s(*m_attachment);
        s.client(2023, QStringLiteral("Porto Velho"), QStringLiteral("RO"),
                 QStringLiteral("PREFEITURA"));
        s.entity(1, QStringLiteral("PREFEITURA"), 1);
        s.unit(QStringLiteral("01"), QStringLiteral("002"), QStringLiteral("01"),
               QStringLiteral("0100201"), QStringLiteral("GABINETE"));
        fixture::Scenario::Allotment a;
        a.dotac = QStringLiteral("100.00");
        s.allotment(a);
        // Committing lets the rows be seen by the connection the command line opens on its own.
        s.commit();
    }
    QFile ini(m_workstation.file(QStringLiteral("VORN.INI")));
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    // SO_Servidor=LINUX makes the server-side paths use "/". Diretorio_Servidor names the
    // workstation folder, and that folder is the one annex05() passes to the command with --pasta.
    ini.write(QStringLiteral("[VORN]\r\nAno=2023\r\nServidor=%1\r\nSO_Servidor=LINUX\r\n"
                             "Caminho_Base_Dados=%2\r\nDiretorio_Servidor=%3\r\n")
                  .arg(m_server.host(), m_server.dataFolder(), m_workstation.path())
                  .toUtf8());
    return true;
}

fb::Attachment& ServerWorkstations::database() {
    return *m_attachment;
}

void ServerWorkstations::reattach() {
    // The old attachment is destroyed before the new one is opened, so the two are never attached
    // at the same time.
    m_attachment.reset();
    m_attachment = std::make_unique<fb::Attachment>(data::conexaoParams(m_database, kService));
}

void ServerWorkstations::execute(const QString& sql) {
    fb::Transaction transaction(*m_attachment);
    transaction.executeImmediate(sql);
    transaction.commit();
}

QStringList ServerWorkstations::annex05(bool publish) const {
    // Month 3 matches the PERIODO '03' that rowPdfs() selects and the "_03" in published(). The
    // CSV goes to /dev/null, so only the PDF and the rows are checked.
    QStringList arguments{QStringLiteral("--pasta"), m_workstation.path(),
                          QStringLiteral("--mes"),   QStringLiteral("3"),
                          QStringLiteral("--csv"),   QStringLiteral("/dev/null")};
    // The same month again each time: the republication is answered too.
    if (publish)
        arguments << QStringLiteral("--publicar") << QStringLiteral("--resposta")
                  << QStringLiteral("republicar=sim");
    return arguments << QStringLiteral("CheckBox5");
}

QString ServerWorkstations::published() const {
    // The name goes with the CODIGOREL '05_IN13' and PERIODO '03' that rowPdfs() selects.
    return m_workstation.file(QStringLiteral("ANEXOS/2023/ANEXO_05_IN13_03.PDF"));
}

QByteArray ServerWorkstations::publishedPdf() const {
    QFile file(published());
    // A missing file and an empty file both give an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::vector<QByteArray> ServerWorkstations::rowPdfs() {
    fb::Transaction transaction(*m_attachment);
    // Ordering by the key keeps the vector in the same order on every call.
    const fb::ResultSet rows = data::selectIn(
        transaction, QStringLiteral("SELECT PDF FROM TAB_TRANSP_WEB WHERE CODIGOREL = '05_IN13' "
                                    "AND PERIODO = '03' ORDER BY PK_TAB_TRANSP_WEB"));
    std::vector<QByteArray> pdfs;
    for (std::size_t i = 0; i < rows.rows.size(); ++i)
        pdfs.push_back(rows.value(i, QStringLiteral("PDF")).toBytes());
    transaction.commit();
    return pdfs;
}

QStringList ServerWorkstations::leftovers() const {
    // Only regular files match. A missing folder gives an empty list.
    return QDir(m_workstation.file(QStringLiteral("ANEXOS/2023")))
        .entryList({QStringLiteral("*.publicando"), QStringLiteral("*.anterior")}, QDir::Files);
}

} // namespace qarvel::test
