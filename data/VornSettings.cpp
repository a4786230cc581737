/*
 * Reads section VORN of the configuration file into VornSettings. Every key that is missing or
 * empty falls back to a default, and some defaults are derived from other keys. Because of that,
 * the keys a default depends on are read first.
 */
#include "data/VornSettings.h"

#include "data/IniFile.h"

namespace qarvel::data {

namespace {

const QString kSection = QStringLiteral("VORN");
const QString kMarker = QStringLiteral("VORN_8");

// An empty string counts as missing, so a key written with no value also takes the fallback.
QString orDefault(const QString& value, const QString& fallback) {
    return value.isEmpty() ? fallback : value;
}

} // namespace

// Scans one character at a time and compares the next six characters in upper case. The marker is
// always returned in upper case: "C:\vorn_8\dados" gives "C:\VORN_8".
QString cutAfterMarker(const QString& text) {
    QString result;
    for (int i = 0; i < text.size(); ++i) {
        if (text.mid(i, kMarker.size()).toUpper() == kMarker)
            return result + kMarker;
        result += text[i];
    }
    return result;
}

VornSettings VornSettings::read(const IniFile& ini) {
    VornSettings s;
    s.ano = ini.readString(kSection, QStringLiteral("Ano"));
    s.dll = ini.readString(kSection, QStringLiteral("DLL"));
    s.servidor = ini.readString(kSection, QStringLiteral("Servidor"));
    // servidor must be read before this line, since it is the fallback here.
    s.servidorTabdef =
        orDefault(ini.readString(kSection, QStringLiteral("ServidorTABDEF")), s.servidor);
    s.soServidor = orDefault(ini.readString(kSection, QStringLiteral("SO_Servidor")),
                             QStringLiteral("WINDOWS"));
    s.caminhoBaseDados = ini.readString(kSection, QStringLiteral("Caminho_Base_Dados"));
    s.diretorioServidor = ini.readString(kSection, QStringLiteral("Diretorio_Servidor"));
    // Without its own key, the TABDEF path is the main database path cut after the marker.
    s.caminhoBaseDadosTabdef =
        orDefault(ini.readString(kSection, QStringLiteral("Caminho_Base_Dados_TABDEF")),
                  cutAfterMarker(s.caminhoBaseDados));
    s.diretorioServidorTabdef = orDefault(
        ini.readString(kSection, QStringLiteral("Diretorio_Servidor_TABDEF")), s.diretorioServidor);
    s.terminalServices = orDefault(ini.readString(kSection, QStringLiteral("TERMINAL_SERVICES")),
                                   QStringLiteral("N"));
    return s;
}

// Only the exact text LINUX selects '/'. Any other value, including the WINDOWS default and
// "linux", gives '\'.
QChar VornSettings::serverSeparator() const {
    return soServidor == QLatin1String("LINUX") ? u'/' : u'\\';
}

} // namespace qarvel::data
