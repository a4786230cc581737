/*
 * Finds the program's INI files and the folders where its databases and outputs live, working from
 * an Environment snapshot of the executable path, APPDATA, the user domain and the path style.
 * locate chooses between the folder beside the executable and a per-user copy, which it uses only
 * when the INI beside the executable turns terminal services on. readVornIni caches one INI and
 * its settings in a mutex-guarded Cache, and readVornSettings, RETORNA_PASTA_INI and
 * RETORNA_CAMINHO reuse that cache. resolvePathKind maps a kind code to a path and a
 * folder-creation rule; probeDatabase attaches to a database at such a path to test it.
 */
#include "data/Configuration.h"

#include "data/ConnectionParams.h"
#include "data/error/Errors.h"
#include "data/firebird/Attachment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

namespace qarvel::data {

namespace {

QString withTrailing(const QString& text, QChar separator) {
    return text.endsWith(separator) ? text : text + separator;
}

} // namespace

PathStyle nativePathStyle() {
#ifdef Q_OS_WIN
    return PathStyle::Windows;
#else
    return PathStyle::Posix;
#endif
}

// Held through a shared_ptr and filled lazily from const methods, always under the one mutex.
struct Configuration::Cache {
    struct Vorn {
        QString folder;
        IniFile ini;
        VornSettings settings;
    };
    QMutex mutex;
    std::optional<Vorn> vorn;
    std::optional<int> connectTimeout;
};

Configuration::Configuration(Environment environment)
    : m_env(std::move(environment)), m_cache(std::make_shared<Cache>()) {}

Configuration::Environment Configuration::systemEnvironment(const QString& executablePath) {
    Environment env;
    env.executablePath = executablePath;
    env.appData = qEnvironmentVariable("APPDATA");
    env.userDomain = qEnvironmentVariable("USERDOMAIN");
    env.style = nativePathStyle();
    return env;
}

QChar Configuration::workstationSeparator() const {
    return m_env.style == PathStyle::Windows ? u'\\' : u'/';
}

QString Configuration::executableFolder() const {
    // The separator follows the configured style. With no separator the folder is empty;
    // "C:\App\x.exe" gives "C:\App\".
    const int last = m_env.executablePath.lastIndexOf(workstationSeparator());
    return last < 0 ? QString() : m_env.executablePath.left(last + 1);
}

QString Configuration::executableBaseName() const {
    const int last = m_env.executablePath.lastIndexOf(workstationSeparator());
    const QString name = m_env.executablePath.mid(last + 1);
    const int dot = name.lastIndexOf(u'.');
    // A dot at position 0 is not treated as an extension, so ".cfg" stays whole while "prog.exe"
    // gives "prog".
    return dot <= 0 ? name : name.left(dot);
}

// The exact name is tried first, then a case-insensitive match among the files, including hidden
// and system ones. If neither exists, the direct path is still returned, so callers always get a
// path to read or create.
QString Configuration::findFile(const QString& folder, const QString& name) {
    const QString direct = folder + name;
    if (QFileInfo::exists(direct))
        return direct;
    const QDir dir(folder);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder + entry;
    }
    return direct;
}

QString Configuration::perUserFolder() const {
    if (m_env.appData.isEmpty())
        return QString();
    // The separator is taken from APPDATA itself rather than from the configured style.
    const QChar s = m_env.appData.contains(u'/') ? u'/' : u'\\';
    QString folder = m_env.appData + s + QStringLiteral("Korvante") + s;
    // For one fixed domain, the third-from-last backslash component of the executable folder is
    // added, with spaces made underscores: "C:\Apps\Site A\Bin\" splits into five parts, and
    // "Site_A" is appended.
    if (m_env.userDomain.trimmed().toUpper() == QLatin1String("DCKORVANTE")) {
        QString exeFolder = executableFolder();
        exeFolder.replace(u' ', u'_');
        const QStringList parts = exeFolder.split(u'\\');
        if (parts.size() > 2 && !parts[parts.size() - 3].isEmpty())
            folder += parts[parts.size() - 3] + s;
    }
    return folder + QStringLiteral("VORN_8") + s;
}

std::pair<QString, std::optional<IniFile>> Configuration::locate(const QString& fileName) const {
    const QString exeFolder = executableFolder();
    const QString userFolder = perUserFolder();
    IniFile besideExecutable(findFile(exeFolder, fileName));
    const bool terminalServices =
        besideExecutable
            .readString(QStringLiteral("VORN"), QStringLiteral("TERMINAL_SERVICES"),
                        QStringLiteral("N"))
            .trimmed() == QLatin1String("S");
    // The per-user folder is used only when TERMINAL_SERVICES is "S" beside the executable and
    // APPDATA is known.
    if (!terminalServices || userFolder.isEmpty())
        return {exeFolder, std::move(besideExecutable)};

    // The file is copied on first use; if creating the folder or copying fails, the folder beside
    // the executable is used instead.
    if (!QFileInfo::exists(findFile(userFolder, fileName))) {
        if (!QDir().mkpath(userFolder) ||
            !QFile::copy(besideExecutable.path(), userFolder + fileName))
            return {exeFolder, std::move(besideExecutable)};
    }
    if (!QFileInfo::exists(findFile(userFolder, fileName)))
        return {exeFolder, std::move(besideExecutable)};
    // A nullopt INI tells the caller to open the per-user file itself.
    return {userFolder, std::nullopt};
}

QString Configuration::RETORNA_PASTA_INI(const QString& fileName) const {
    // This name is matched case-insensitively and goes through the cache, so its folder is worked
    // out only once.
    if (fileName.compare(QLatin1String("VORN.INI"), Qt::CaseInsensitive) == 0) {
        readVornIni();
        return m_cache->vorn->folder;
    }
    return locate(fileName).first;
}

QString Configuration::vornIniPath() const {
    return readVornIni().path();
}

const IniFile& Configuration::readVornIni() const {
    // The lock covers the whole lazy read, so concurrent callers read the file once. The returned
    // reference stays valid because the cache is filled only while it is empty.
    const QMutexLocker lock(&m_cache->mutex);
    if (!m_cache->vorn) {
        const QString name = QStringLiteral("VORN.INI");
        auto [folder, besideExecutable] = locate(name);
        IniFile ini =
            besideExecutable ? std::move(*besideExecutable) : IniFile(findFile(folder, name));
        VornSettings settings = VornSettings::read(ini);
        m_cache->vorn.emplace(Cache::Vorn{folder, std::move(ini), std::move(settings)});
    }
    return m_cache->vorn->ini;
}

const VornSettings& Configuration::readVornSettings() const {
    // Called only to make sure the cache is filled.
    readVornIni();
    return m_cache->vorn->settings;
}

void Configuration::createFolder(const QString& folder, bool withParents) const {
    // An existing folder is accepted as it is; a failed creation throws an AppError naming the
    // folder.
    if (QFileInfo(folder).isDir())
        return;
    const bool created = withParents ? QDir().mkpath(folder) : QDir().mkdir(folder);
    if (!created)
        throw AppError(AppError::Kind::Other,
                       QStringLiteral("Não é possível criar o diretório: ") + folder);
}

// Kind codes are matched after toUpper, and an unknown kind returns a default ResolvedPath. Paths
// reached through the server name use the server separator, while those built from the
// diretorioServidor fields use w. For example, B with servidor "srv", caminhoBaseDados "/db/" and
// ano Y gives "srv:/db/ARQY/".
ResolvedPath resolvePathKind(const VornSettings& s, const QString& kindText, QChar w) {
    using Create = ResolvedPath::Create;
    const QString kind = kindText.toUpper();
    const QChar sep = s.serverSeparator();
    const bool server = !s.servidor.isEmpty();
    const QString& Y = s.ano;
    const QString localTabdef =
        withTrailing(cutAfterMarker(s.caminhoBaseDados), sep) + QStringLiteral("TABDEF") + sep;

    if (kind == QLatin1String("B")) {
        const QString folder = s.caminhoBaseDados + QStringLiteral("ARQ") + Y + sep;
        return {server ? s.servidor + u':' + folder : folder, Create::No};
    }
    if (kind == QLatin1String("TB")) {
        if (!server)
            return {localTabdef, Create::No};
        return {withTrailing(s.servidorTabdef + u':' + s.caminhoBaseDadosTabdef, sep) +
                    QStringLiteral("TABDEF") + sep,
                Create::No};
    }
    if (kind == QLatin1String("D")) {
        return {server ? s.diretorioServidor + QStringLiteral("ARQ") + Y + w
                       : s.caminhoBaseDados + QStringLiteral("ARQ") + Y + sep,
                Create::No};
    }
    if (kind == QLatin1String("TD")) {
        if (!server)
            return {localTabdef, Create::No};
        return {withTrailing(cutAfterMarker(s.diretorioServidorTabdef), w) +
                    QStringLiteral("TABDEF") + w,
                Create::WithParents};
    }
    if (kind == QLatin1String("AP"))
        return {server ? s.diretorioServidor : s.caminhoBaseDados, Create::No};
    if (kind == QLatin1String("RTM")) {
        return {server ? s.diretorioServidor + QStringLiteral("RTM") + w
                       : s.caminhoBaseDados + QStringLiteral("RTM") + sep,
                Create::OneLevel};
    }
    return {};
}

QString Configuration::RETORNA_CAMINHO(const QString& kind) const {
    const ResolvedPath resolved = resolvePathKind(readVornSettings(), kind, workstationSeparator());
    // Only RTM (one level) and TD on a server (with parents) create their folder.
    if (resolved.create != ResolvedPath::Create::No)
        createFolder(resolved.path, resolved.create == ResolvedPath::Create::WithParents);
    return resolved.path;
}

bool Configuration::TESTA_BASE(const QString& fileName, const QString& kind,
                               const ServiceAccount& account) const {
    try {
        // A probe that returns an error, or any exception at all, counts as failure.
        return !probeDatabase(fileName, kind, account);
    } catch (...) {
        return false;
    }
}

std::optional<fb::FirebirdError> Configuration::probeDatabase(const QString& fileName,
                                                              const QString& kind,
                                                              const ServiceAccount& account) const {
    QString databaseKind = kind;
    // The first D in either case becomes B, so "D" probes the "B" path and "TD" the "TB" path,
    // both of which reach the database through the server name and create no folders.
    const int d = databaseKind.indexOf(u'D', 0, Qt::CaseInsensitive);
    if (d >= 0)
        databaseKind[d] = u'B';
    fb::AttachParams params = conexaoParams(RETORNA_CAMINHO(databaseKind) + fileName, account);
    params.connectTimeoutSeconds = connectTimeoutSeconds();
    try {
        fb::Attachment probe(params);
        // Only whether the attach succeeds matters, so the connection is dropped at once.
        probe.detach();
        return std::nullopt;
    } catch (const fb::FirebirdError& error) {
        // Only Firebird errors are returned; any other exception reaches the caller.
        return error;
    }
}

QString Configuration::configIniPath() const {
    return findFile(executableFolder(), QStringLiteral("CONFIG.INI"));
}

int Configuration::connectTimeoutSeconds() const {
    const QMutexLocker lock(&m_cache->mutex);
    if (!m_cache->connectTimeout) {
        const int seconds =
            IniFile(configIniPath())
                .readInteger(QStringLiteral("QARVEL"), QStringLiteral("TEMPOCONEXAO"),
                             kDefaultConnectTimeoutSeconds);
        // Zero or a negative value falls back to the default; the result is cached for later
        // calls.
        m_cache->connectTimeout = seconds > 0 ? seconds : kDefaultConnectTimeoutSeconds;
    }
    return *m_cache->connectTimeout;
}

} // namespace qarvel::data
