#pragma once

#include "dataset/Dataset.h"
#include "dataset/FieldType.h"

#include <QString>

#include <vector>

namespace qarvel::data {

class Configuration;
class Interaction;
class Tdm;

// The document of report signatures, kept in the document store and maintained by the
// accounting product: one row per entity with the left, centre and right signature blocks.
QString signatureDocumentPath(const Configuration& configuration);
// COD_EMPRESA, then FAZ_, NOME_, CARGO_, CPF_ of ESQUERDA, CENTRO and DIREITA, then TIPO_ of
// each.
std::vector<dataset::FieldDef> signatureFields();

// Loads the signature document into `signatures` (creating it empty when the store has none)
// and, for a non-empty entity code, filters it to that entity; numeric codes match as numbers
// ("1" finds the row of "01"). The current row then holds the entity's blocks; without a row
// for it the dataset is empty and every FAZ_ flag reads false. False only when the dataset
// could not be opened. An empty code keeps the filter of the previous call.
// A damaged legacy signature file is set aside with a warning through `ui`; the check goes on
// with the stored document, or without signatures when there is none.
bool checkSignatures(Tdm& dm, Interaction& ui, dataset::Dataset& signatures, const QString& entity);

// What the user is told when a report prints without signatures because the document has no
// row for the entity.
QString missingSignatureNotice(const QString& entity);

} // namespace qarvel::data
