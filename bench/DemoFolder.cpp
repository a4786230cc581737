/*
 * Locates a demo installation from its folder. The exercise year is read from the VORN key of
 * VORN.INI. The folder is rejected when the file is missing or the year is below 2000, and
 * otherwise when the installation's accounting database file does not exist. Each rejection prints
 * a message to stderr and returns nullopt.
 */
#include "bench/DemoFolder.h"

#include "data/IniFile.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace qarvel::bench {

std::optional<fixture::Installation> demoInstallation(const QString& folder) {
    const data::IniFile ini(QDir(folder).filePath(QStringLiteral("VORN.INI")));
    const int year = ini.readInteger(QStringLiteral("VORN"), QStringLiteral("Ano"), 0);
    // A missing key reads as 0, which also fails the 2000 test.
    if (!ini.exists() || year < 2000) {
        std::fprintf(stderr, "%s\n",
                     QStringLiteral("A pasta %1 não tem uma instalação de demonstração "
                                    "(VORN.INI com o ano do exercício).")
                         .arg(folder)
                         .toUtf8()
                         .constData());
        return std::nullopt;
    }
    const fixture::Installation installation = fixture::Installation::at(folder, year);
    if (!QFileInfo::exists(installation.accountingDatabase())) {
        std::fprintf(stderr, "%s\n",
                     QStringLiteral("Banco de dados não encontrado: %1.")
                         .arg(installation.accountingDatabase())
                         .toUtf8()
                         .constData());
        return std::nullopt;
    }
    return installation;
}

} // namespace qarvel::bench
