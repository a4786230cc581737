#pragma once

#include "annexes/common/AnnexWindows.h"
#include "annexes/common/RegisterFile.h"
#include "annexes/in13/TypedData.h"
#include "dataset/Dataset.h"

#include <optional>

namespace qarvel::data {
class Tdm;
}

namespace qarvel::annexes {

// The rows behind the typed-data window TfrmDigitacaoXML, apart from the window: the annex's
// file in the year's working folder, opened for the period and pre-filled from the accounting
// database when the period has no rows yet. What the user types is written back when the data
// closes, so the file stays the annex's only source.
class TypedDataRegister {
public:
    explicit TypedDataRegister(data::Tdm& dm) : m_dm(dm) {}

    TypedDataFields fields;
    // The annex's rows; for Annex 06 filtered to the period.
    dataset::Dataset dsXML{QStringLiteral("dsXML")};

    // Creates the file when missing, loads it in print order, keeps Annex 06 to the period
    // and pre-fills a period (Annex 24: a file) without rows.
    void AbrirXML();
    // Loads the file as it is, for reading only; throws data::AppError when it does not exist.
    void openExisting();
    // Writes an empty file with the annex's fields when there is none.
    void CriarXML();
    // Posts a pending row, writes the rows when they changed and closes the data.
    void FecharXML();
    // Replaces the rows shown (Annex 06: the period's) by a fresh pre-fill.
    void CarregarDados();
    // A new row typed by the user: the period's ANO and MES when the annex has them.
    void appendRow();

    TypedAnnex annex() const { return TypedData::annexOf(fields.Anexo); }
    // The annex's file; valid once the data was opened.
    const RegisterFile& file() const { return *m_file; }
    RegisterFile& file() { return *m_file; }

private:
    int year() const;
    int month() const;
    void prepare();
    void arrange();
    void prefill();
    void prefill06();
    void prefill24();

    data::Tdm& m_dm;
    std::optional<RegisterFile> m_file;
};

} // namespace qarvel::annexes
