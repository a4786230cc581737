#pragma once

#include "dataset/FieldType.h"

#include <QString>

#include <vector>

namespace qarvel::data {
class Configuration;
}

namespace qarvel::annexes {

// The typed data of the contracts and securities annexes: the file of each annex in the
// year's working folder, its fields and the order its rows print in.
enum class TypedAnnex { TC06, TC24 };

struct TypedData {
    // "06" or "24"; throws data::AppError for another text.
    static TypedAnnex annexOf(const QString& anexo);
    static QString fileName(TypedAnnex annex);
    static QString filePath(const data::Configuration& configuration, TypedAnnex annex);
    static std::vector<dataset::FieldDef> fields(TypedAnnex annex);
    // The local index "INDICE".
    static QString indexFields(TypedAnnex annex);
    // A text as a constant of a dataset filter, quotes doubled.
    static QString filterText(const QString& value);
    // The message of a file that the typed-data window has not created yet.
    static QString missingFileMessage(TypedAnnex annex, const QString& path);
};

} // namespace qarvel::annexes
