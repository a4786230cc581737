/*
 * Reads and writes the print options kept in section QARVEL of a configuration INI file, through
 * IniFile. Values absent or not parsable fall back to the struct's defaults.
 */
#include "data/PrintSettings.h"

#include "data/IniFile.h"
#include "data/error/Errors.h"

namespace qarvel::data {

namespace {

const QString kSection = QStringLiteral("QARVEL");

QString yesNo(bool value) {
    return value ? QStringLiteral("SIM") : QStringLiteral("NAO");
}

} // namespace

// Only a file over the size limit throws; a missing file, or one that could not be read, gives the
// defaults.
PrintSettings PrintSettings::read(const QString& configIniPath) {
    const IniFile ini(configIniPath);
    if (ini.tooLarge())
        throw AppError(AppError::Kind::Other, QStringLiteral("O arquivo de configuração %1 %2, e "
                                                             "não foi lido.")
                                                  .arg(configIniPath, ini.unreadableReason()));
    PrintSettings settings;
    // Case does not matter: "sim" is true, while "S" or "1" count as false.
    settings.preview =
        ini.readString(kSection, QStringLiteral("IMPVISUALIZAR"), QStringLiteral("SIM"))
            .toUpper() == QLatin1String("SIM");
    settings.copies = ini.readInteger(kSection, QStringLiteral("IMPCOPIAS"), 1);
    settings.printOrdinator =
        ini.readString(kSection, QStringLiteral("IMPORDENADOR"), QStringLiteral("SIM")).toUpper() ==
        QLatin1String("SIM");
    settings.tc02Ordem = ini.readInteger(kSection, QStringLiteral("TC02ORDEM"), 0);
    return settings;
}

// Each writeString call saves the file, so the file is written four times. The first call throws
// if the file exists but was not read.
void PrintSettings::write(const QString& configIniPath) const {
    IniFile ini(configIniPath);
    ini.writeString(kSection, QStringLiteral("IMPVISUALIZAR"), yesNo(preview));
    ini.writeString(kSection, QStringLiteral("IMPCOPIAS"), QString::number(copies));
    ini.writeString(kSection, QStringLiteral("IMPORDENADOR"), yesNo(printOrdinator));
    ini.writeString(kSection, QStringLiteral("TC02ORDEM"), QString::number(tc02Ordem));
}

} // namespace qarvel::data
