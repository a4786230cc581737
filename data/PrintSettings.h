#pragma once

#include <QString>

namespace qarvel::data {

// How annexes are printed: section "QARVEL" of CONFIG.INI beside the program, read again for
// every report.
struct PrintSettings {
    bool preview = true;        // IMPVISUALIZAR: screen preview first, else straight to the printer
    int copies = 1;             // IMPCOPIAS
    bool printOrdinator = true; // IMPORDENADOR
    int tc02Ordem = 0;          // TC02ORDEM: account order of annex TC-02

    static PrintSettings read(const QString& configIniPath);
    // Writes the four keys, keeping the rest of the file.
    void write(const QString& configIniPath) const;
};

} // namespace qarvel::data
