#pragma once

#include <QChar>
#include <QString>

namespace qarvel::data {

class IniFile;

// Section "VORN" of the accounting product's configuration file, with the defaults that the
// path rules apply.
struct VornSettings {
    QString ano;
    QString dll;
    QString servidor;
    QString servidorTabdef; // defaults to servidor
    QString soServidor;     // defaults to "WINDOWS"
    QString caminhoBaseDados;
    QString diretorioServidor;
    QString caminhoBaseDadosTabdef;  // defaults to caminhoBaseDados cut after the marker
    QString diretorioServidorTabdef; // defaults to diretorioServidor
    QString terminalServices;        // defaults to "N"

    static VornSettings read(const IniFile& ini);

    // "/" when the server runs Linux, "\" otherwise.
    QChar serverSeparator() const;
};

// The text up to and including the first "VORN_8" (compared in upper case), or the whole text
// when it has no such marker.
QString cutAfterMarker(const QString& text);

} // namespace qarvel::data
