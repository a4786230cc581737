/*
 * Stores each publication as a PDF copy plus a JSON record in a folder per code and month, and
 * reads those records back. add hashes the PDF, picks an id no existing record uses, and writes
 * the PDF before the record. entries scans the matching folders, parses every record it can and
 * orders them by time. last picks the newest record with the same selection. toJson and fromJson
 * share the record's key names, so both must change together.
 */
#include "history/PublicationArchive.h"

#include "data/error/Errors.h"
#include "data/files/SystemError.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace qarvel::history {

namespace {

// A record file larger than 32 MiB is skipped by entries without being read.
constexpr qint64 kMaxRecordBytes = 32 * 1024 * 1024;

// QSaveFile writes to a temporary file and replaces path only on commit, so a failed write leaves
// no partial file; the thrown text gives the native path and the explained system error.
void writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw data::AppError(
            data::AppError::Kind::Other,
            QStringLiteral("Não foi possível gravar o arquivo %1 do histórico de "
                           "publicações: %2")
                .arg(QDir::toNativeSeparators(path), files::explainSystemText(file.errorString())));
}

QJsonObject toJson(const ArchiveEntry& e) {
    QJsonObject o;
    o.insert(QStringLiteral("id"), e.id);
    o.insert(QStringLiteral("anexo"), e.code);
    o.insert(QStringLiteral("titulo"), e.title);
    o.insert(QStringLiteral("exercicio"), e.year);
    o.insert(QStringLiteral("mes"), e.month);
    o.insert(QStringLiteral("periodo"), e.period);
    o.insert(QStringLiteral("entidade"), e.entity);
    o.insert(QStringLiteral("entidadePublicada"), e.publishedEntity);
    o.insert(QStringLiteral("grupoVinculo"), e.linkGroup);
    o.insert(QStringLiteral("codigoVinculo"), e.linkCode);
    o.insert(QStringLiteral("arquivo"), e.fileName);
    o.insert(QStringLiteral("sha256"), e.sha256);
    o.insert(QStringLiteral("linhasSha256"), e.linesHash);
    o.insert(QStringLiteral("usuarioSistema"), e.systemUser);
    o.insert(QStringLiteral("usuarioBanco"), e.databaseUser);
    o.insert(QStringLiteral("versao"), e.version);
    // Stored as ISO text in UTC, and fromJson parses the same format back.
    o.insert(QStringLiteral("quando"), e.when.toUTC().toString(Qt::ISODate));
    o.insert(QStringLiteral("linhas"), QJsonArray::fromStringList(e.lines));
    QJsonArray totals;
    for (const SourceTotal& total : e.totals)
        totals.append(QJsonObject{{QStringLiteral("nome"), total.name},
                                  {QStringLiteral("valor"), total.value.toPlainString()}});
    o.insert(QStringLiteral("totais"), totals);
    return o;
}

std::optional<ArchiveEntry> fromJson(const QByteArray& bytes) {
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    // Anything that is not a JSON object, such as an empty or truncated file, yields nullopt and
    // is left out of listings.
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject o = document.object();
    const auto text = [&o](const char* key) {
        return o.value(QLatin1String(key)).toString();
    };
    ArchiveEntry e;
    e.id = text("id");
    e.code = text("anexo");
    e.title = text("titulo");
    e.year = text("exercicio");
    e.month = text("mes");
    e.period = text("periodo");
    e.entity = text("entidade");
    e.publishedEntity = text("entidadePublicada");
    e.linkGroup = text("grupoVinculo");
    e.linkCode = text("codigoVinculo");
    e.fileName = text("arquivo");
    e.sha256 = text("sha256");
    e.linesHash = text("linhasSha256");
    e.systemUser = text("usuarioSistema");
    e.databaseUser = text("usuarioBanco");
    e.version = text("versao");
    e.when = QDateTime::fromString(text("quando"), Qt::ISODate);
    // An id, a code and a valid time are required because entries sorts by time and id; any other
    // missing key just becomes an empty string or list.
    if (e.id.isEmpty() || e.code.isEmpty() || !e.when.isValid())
        return std::nullopt;
    for (const QJsonValue& line : o.value(QStringLiteral("linhas")).toArray())
        e.lines << line.toString();
    for (const QJsonValue& total : o.value(QStringLiteral("totais")).toArray()) {
        const QJsonObject t = total.toObject();
        e.totals.push_back({t.value(QStringLiteral("nome")).toString(),
                            format::Money::parse(t.value(QStringLiteral("valor")).toString())
                                .value_or(format::Money())});
    }
    return e;
}

} // namespace

// Title, year, period, users and hashes are not compared, so a republication with a different
// title still has the same selection.
bool ArchiveEntry::sameSelection(const ArchiveEntry& other) const {
    return code == other.code && month == other.month && entity == other.entity &&
           linkGroup == other.linkGroup && linkCode == other.linkCode;
}

QString PublicationArchive::entryFolder(const QString& code, const QString& month) const {
    // Example: code "05_IN13" and month "03" give "<folder>/05_IN13_03".
    return QDir(m_folder).filePath(code + u'_' + month);
}

QString PublicationArchive::pdfPath(const ArchiveEntry& entry) const {
    return QDir(entryFolder(entry.code, entry.month)).filePath(entry.id + QStringLiteral(".PDF"));
}

void PublicationArchive::add(ArchiveEntry& entry, const QByteArray& pdf) const {
    entry.sha256 =
        QString::fromLatin1(QCryptographicHash::hash(pdf, QCryptographicHash::Sha256).toHex());
    const QString folder = entryFolder(entry.code, entry.month);
    // mkpath also returns true when the folder already exists.
    if (!QDir().mkpath(folder))
        throw data::AppError(data::AppError::Kind::Other,
                             QStringLiteral("Não é possível criar o diretório: ") +
                                 QDir::toNativeSeparators(folder));
    // A record is never replaced: the same PDF published twice in a millisecond gets a number.
    const QString base = entry.when.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) + u'-' +
                         entry.sha256.left(12);
    entry.id = base;
    for (int n = 2; QFileInfo::exists(QDir(folder).filePath(entry.id + QStringLiteral(".json")));
         ++n)
        entry.id = base + u'-' + QString::number(n);
    // The PDF is written first: if writing the record then throws, the PDF has no record and
    // entries does not list it.
    writeFile(pdfPath(entry), pdf);
    writeFile(QDir(folder).filePath(entry.id + QStringLiteral(".json")),
              QJsonDocument(toJson(entry)).toJson());
}

std::vector<ArchiveEntry> PublicationArchive::entries(const QString& month,
                                                      const QString& code) const {
    std::vector<ArchiveEntry> result;
    // An empty code becomes the wildcard, so month "03" gives the pattern "*_03" and matches every
    // annex's folder for that month.
    const QString pattern = (code.isEmpty() ? QStringLiteral("*") : code) + u'_' + month;
    for (const QFileInfo& folder :
         QDir(m_folder).entryInfoList({pattern}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QFileInfo& record :
             QDir(folder.absoluteFilePath())
                 .entryInfoList({QStringLiteral("*.json")}, QDir::Files)) {
            QFile file(record.absoluteFilePath());
            // Oversized or unopenable files are skipped, so one bad record does not fail the whole
            // listing.
            if (record.size() > kMaxRecordBytes || !file.open(QIODevice::ReadOnly))
                continue;
            if (std::optional<ArchiveEntry> entry = fromJson(file.readAll()))
                result.push_back(std::move(*entry));
        }
    }
    std::sort(result.begin(), result.end(), [](const ArchiveEntry& a, const ArchiveEntry& b) {
        // Equal times fall back to the id, which gives a deterministic order for records made in
        // the same millisecond.
        return a.when != b.when ? a.when < b.when : a.id < b.id;
    });
    return result;
}

std::optional<ArchiveEntry> PublicationArchive::last(const ArchiveEntry& like) const {
    std::optional<ArchiveEntry> found;
    // entries returns records oldest first, so the last match kept is the newest one.
    for (ArchiveEntry& entry : entries(like.month, like.code)) {
        if (entry.sameSelection(like))
            found = std::move(entry);
    }
    return found;
}

QString systemUserName() {
    // USER is checked first, and USERNAME only when USER is unset or empty; if both are empty, the
    // name is empty.
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? qEnvironmentVariable("USERNAME") : user;
}

} // namespace qarvel::history
