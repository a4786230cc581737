/*
 * Keeps dataset documents in XMLFORFILES keyed by their upper-cased file name. Before a read, any
 * file still on disk at the path is imported: it is parsed as a packet and stored, then renamed
 * with "_IMPORTADO_". A file that is too big or does not parse is renamed with "_INVALIDO_" and
 * reported by a throw. Database refusals in store and remove become a false result instead of an
 * exception.
 */
#include "data/DocumentStore.h"

#include "data/firebird/FirebirdError.h"
#include "dataset/DataPacket.h"
#include "dataset/Dataset.h"

#include <QFile>
#include <QFileInfo>

namespace qarvel::data {

namespace {

const QString kSelect = QStringLiteral("select * from XMLFORFILES where NOMEARQUIVO = ?");
const QString kUpdate = QStringLiteral("update XMLFORFILES set ARQUIVO = ? where NOMEARQUIVO = ?");
const QString kInsert =
    QStringLiteral("insert into XMLFORFILES (NOMEARQUIVO, ARQUIVO) values (?, ?)");
const QString kDelete = QStringLiteral("delete from XMLFORFILES where NOMEARQUIVO = ?");

qsizetype fileNameStart(const QString& path) {
    // lastIndexOf gives -1 when a separator is absent, so a bare name starts at 0. In "C:\A/b.xml"
    // the '/' at 4 wins and the name is "b.xml".
    return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1;
}

// The accounting product upper-cases names letter by letter from A to Z.
QString upperAscii(QString text) {
    // Only a to z change, by code point minus 32, so "ação.xml" becomes "AçãO.XML".
    for (QChar& c : text) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    }
    return text;
}

} // namespace

QString DocumentStore::documentName(const QString& path) {
    return upperAscii(path.mid(fileNameStart(path)));
}

bool DocumentStore::exists(const QString& path) {
    // A legacy file on disk is imported first, so it counts as an existing document.
    importLegacyFile(path);
    return fetch(documentName(path)).has_value();
}

void DocumentStore::load(dataset::Dataset& dataset, const QString& path) {
    importLegacyFile(path);
    const QString name = documentName(path);
    if (const std::optional<QByteArray> document = fetch(name))
        dataset::readPacket(dataset, *document, name);
}

void DocumentStore::save(dataset::Dataset& dataset, const QString& path) {
    if (!dataset.active())
        return;
    dataset.checkBrowseMode();
    // An emptied dataset stores nothing, so the document stored earlier stays as it was.
    if (dataset.storedRowCount() == 0)
        return;
    // After a successful store the disk copy is renamed, otherwise the next read would import it
    // over the saved document.
    if (store(documentName(path), dataset::writePacket(dataset)) && QFileInfo(path).isFile())
        markImported(path);
}

bool DocumentStore::remove(const QString& path) {
    try {
        m_connection.execute(kDelete, {fb::Value::text(documentName(path))});
        return true;
    } catch (const fb::FirebirdError&) {
        return false;
    }
}

void DocumentStore::importLegacyFile(const QString& path) {
    if (!QFileInfo(path).isFile())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const dataset::PacketLimits limits;
    // setAside always throws, so an oversized file is never read into memory. The size in the
    // message is whole megabytes by integer division.
    if (file.size() > limits.maxBytes)
        setAside(path, QStringLiteral("o arquivo tem mais de %1 MB, o limite de um documento.")
                           .arg(limits.maxBytes / (1024 * 1024)));
    const QByteArray document = file.readAll();
    file.close();
    try {
        dataset::Dataset check;
        // The packet is parsed into a throw-away dataset only to validate it; any AppError sets
        // the file aside.
        dataset::readPacket(check, document, documentName(path), limits);
    } catch (const AppError& error) {
        setAside(path, error.text());
    }
    // When the store fails, the file keeps its name, so the next call tries the import again.
    if (store(documentName(path), document))
        markImported(path);
}

bool DocumentStore::store(const QString& name, const QByteArray& document) {
    try {
        m_connection.inTransaction([&](fb::Transaction& transaction) {
            const fb::Value key = fb::Value::text(name);
            const fb::Value content = fb::Value::blob(document);
            // Zero rows updated means no document has this name yet, so it is inserted. Both
            // statements share one transaction, which is rolled back if the insert fails.
            if (executeIn(transaction, kUpdate, {content, key}) == 0)
                executeIn(transaction, kInsert, {key, content});
        });
        return true;
    } catch (const fb::FirebirdError&) {
        return false;
    }
}

std::optional<QByteArray> DocumentStore::fetch(const QString& name) {
    const fb::ResultSet result = m_connection.select(kSelect, {fb::Value::text(name)});
    // A row whose NOMEARQUIVO reads as empty is treated as no document.
    if (result.isEmpty() || result.value(0, QStringLiteral("NOMEARQUIVO")).toString().isEmpty())
        return std::nullopt;
    return result.value(0, QStringLiteral("ARQUIVO")).toBytes();
}

void DocumentStore::setAside(const QString& path, const QString& cause) {
    const qsizetype start = fileNameStart(path);
    const QString folder = path.left(start);
    const QString name = path.mid(start);
    // An earlier damaged copy is kept too: a number tells them apart.
    QString target = folder + QStringLiteral("_INVALIDO_") + name;
    // If "_INVALIDO_X.XML" exists, the name tried next is "_INVALIDO_2_X.XML", then
    // "_INVALIDO_3_X.XML", and so on until one is free.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = folder + QStringLiteral("_INVALIDO_%1_").arg(n) + name;
    // A failed rename still throws; keptAs is then empty and the message says the file stayed.
    const bool renamed = QFile::rename(path, target);
    const QString kept = renamed
                             ? QStringLiteral("Ele foi mantido na mesma pasta com o nome \"%1\".")
                                   .arg(target.mid(start))
                             : QStringLiteral("Ele não pôde ser renomeado e continua na pasta.");
    throw InvalidDocumentFile(QStringLiteral("O arquivo \"%1\" está danificado e não foi "
                                             "importado. %2\nCausa: %3")
                                  .arg(path, kept, cause),
                              path, renamed ? target : QString());
}

void DocumentStore::markImported(const QString& path) {
    const qsizetype start = fileNameStart(path);
    const QString target = path.left(start) + QStringLiteral("_IMPORTADO_") + path.mid(start);
    // An earlier import left its copy: the newer file replaces it, so the rename cannot fail
    // on it and import the same file again on every call.
    if (QFileInfo::exists(target))
        QFile::remove(target);
    QFile::rename(path, target);
}

} // namespace qarvel::data
