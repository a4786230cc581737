#pragma once

#include "dataset/Dataset.h"
#include "pcasp/IPCASP.h"

#include <QString>

#include <memory>
#include <vector>

namespace qarvel::data {
class Tdm;
}

namespace qarvel::annexes {

// One column of the councillors' register: its field, the grid's caption and the edit mask
// the grid types it through (Qt's mask syntax; empty for none).
struct CouncillorsColumn {
    dataset::FieldDef field;
    QString caption;
    QString editMask;
};

// The register data module of the councillors' window: the register CdsVereador, which the
// window loads from and saves to its file, and the entity's chart-of-accounts engine, kept for
// as long as the module lives. Creating it opens ConexaoPCASP and fails when the engine cannot
// be built.
class TDmCadastros {
public:
    explicit TDmCadastros(data::Tdm& dm);

    // The register's columns, in order.
    static const std::vector<CouncillorsColumn>& vereadorColumns();
    static std::vector<dataset::FieldDef> vereadorFields();

    std::shared_ptr<pcasp::IPCASP> PCASP_OBJ;
    dataset::Dataset CdsVereador{QStringLiteral("CdsVereador")};
};

} // namespace qarvel::annexes
