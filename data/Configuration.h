#pragma once

#include "data/IniFile.h"
#include "data/ServiceAccount.h"
#include "data/VornSettings.h"
#include "data/firebird/FirebirdError.h"

#include <QChar>
#include <QString>

#include <memory>
#include <optional>

namespace qarvel::data {

// How workstation paths are written: with "\" as the accounting product writes them on
// Windows, or with the native "/" elsewhere. Server-side paths follow SO_Servidor instead.
enum class PathStyle { Windows, Posix };

PathStyle nativePathStyle();

// The path of a kind before any folder is created.
struct ResolvedPath {
    enum class Create { No, OneLevel, WithParents };
    QString path;
    Create create = Create::No;
};

// The folder or connection prefix of a path kind (B, TB, D, TD, AP, RTM; any letter case) from
// the settings; an unknown kind gives an empty path.
ResolvedPath resolvePathKind(const VornSettings& settings, const QString& kind,
                             QChar workstationSeparator);

// Where the program runs and how it finds the accounting product's configuration and folders.
// VORN.INI (and CONFIG.INI's connection timeout) are read once, on first use, and kept for the
// run; copies of a configuration share what was read.
class Configuration {
public:
    struct Environment {
        QString executablePath; // the program file itself
        QString appData;        // APPDATA
        QString userDomain;     // USERDOMAIN
        PathStyle style = nativePathStyle();
    };

    explicit Configuration(Environment environment);
    static Environment systemEnvironment(const QString& executablePath);

    const Environment& environment() const { return m_env; }
    QChar workstationSeparator() const;
    // The executable's folder with a trailing separator.
    QString executableFolder() const;
    // The executable's file name without its extension.
    QString executableBaseName() const;

    // The folder (with a trailing separator) holding the configuration file `fileName`;
    // in terminal-services mode a per-user copy is made on first use.
    QString RETORNA_PASTA_INI(const QString& fileName) const;
    // The path of "VORN.INI" that every reader opens.
    QString vornIniPath() const;
    // VORN.INI as read on first use.
    const IniFile& readVornIni() const;
    const VornSettings& readVornSettings() const;

    // The folder or connection prefix of a path kind: B, TB, D, TD, AP or RTM. TD (with a
    // server) and RTM are created when missing; failure throws AppError.
    QString RETORNA_CAMINHO(const QString& kind) const;

    // True when a throw-away connection to `fileName` in the folder of `kind` ("D" or "TD",
    // whose first "D" becomes "B") opens.
    bool TESTA_BASE(const QString& fileName, const QString& kind,
                    const ServiceAccount& account) const;
    // The same check, giving the error of a connection that does not open.
    std::optional<fb::FirebirdError> probeDatabase(const QString& fileName, const QString& kind,
                                                   const ServiceAccount& account) const;

    // "CONFIG.INI" beside the executable.
    QString configIniPath() const;
    // Seconds a connection waits for a database server before giving up: TEMPOCONEXAO of
    // section QARVEL in CONFIG.INI, 15 when absent or not a positive number.
    int connectTimeoutSeconds() const;
    static constexpr int kDefaultConnectTimeoutSeconds = 15;

    // A file in `folder` whose name matches `name` in any letter case; the plain join when no
    // file matches.
    static QString findFile(const QString& folder, const QString& name);

private:
    struct Cache;

    QString perUserFolder() const;
    // The folder of `fileName` and, when that is the copy beside the executable, the file as
    // already read for its TERMINAL_SERVICES key.
    std::pair<QString, std::optional<IniFile>> locate(const QString& fileName) const;
    void createFolder(const QString& folder, bool withParents) const;

    Environment m_env;
    std::shared_ptr<Cache> m_cache;
};

} // namespace qarvel::data
