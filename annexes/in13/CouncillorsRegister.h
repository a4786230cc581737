#pragma once

#include "annexes/common/RegisterFile.h"
#include "data/format/Money.h"

#include <QString>

#include <optional>

namespace qarvel::data {
class Configuration;
}

namespace qarvel::dataset {
class Dataset;
}

namespace qarvel::annexes {

// The councillors' subsidies of Annex 21, kept in "VEREADOR_RO.XML" in the year's working
// folder: what the register window does to the file, apart from the window.
class CouncillorsRegister {
public:
    static QString fileName() { return QStringLiteral("VEREADOR_RO.XML"); }
    static QString filePath(const data::Configuration& configuration);
    // The message of a register file not created yet.
    static QString missingFileMessage(const QString& path);

    explicit CouncillorsRegister(QString path) : m_file(std::move(path)) {}

    RegisterFile& file() { return m_file; }
    const RegisterFile& file() const { return m_file; }

    // Loads the file into `register` and goes to its first row; without a file, an empty
    // register (the first confirmation creates the file).
    void open(dataset::Dataset& cds) const;
    // Posts the pending row and writes every row normalised: codes and CPF in digits, names in
    // plain characters, the amounts typed read as numbers and stored with a point and two
    // decimals, the total their sum. Rows where nothing was typed are left out. An amount that
    // is not a number stops it before anything is written. Reloads the register.
    void confirm(dataset::Dataset& cds) const;
    // Deletes the current row and writes the others as confirm() does, their amounts as they
    // are. Reloads the register.
    void deleteCurrent(dataset::Dataset& cds) const;
    // Appends a copy of the current row and writes the register as it is.
    void duplicateCurrent(dataset::Dataset& cds) const;

    // An amount as the user typed it, in the stored form ("1234.50"); empty counts as 0.
    // Throws data::AppError naming `what` for a text that is not a number.
    static QString storedAmount(const QString& typed, const QString& what);
    // A stored amount as money; nullopt when the text is not a number.
    static std::optional<format::Money> amountOf(const QString& stored);

private:
    enum class Amounts { Typed, AsStored };
    void rewrite(dataset::Dataset& cds, Amounts amounts) const;

    RegisterFile m_file;
};

} // namespace qarvel::annexes
