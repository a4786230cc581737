/*
 * Defines the councillors' register columns once, in a static table, and builds the data module's
 * CdsVereador from it, so the window's dataset and any scratch copy made from vereadorFields()
 * share one field list in one order.
 */
#include "annexes/common/TDmCadastros.h"

#include "pcasp/EntityEngine.h"

namespace qarvel::annexes {

namespace {

// Keeps the table short; the remaining FieldDef members are 0 and false for every column.
dataset::FieldDef field(const char* name, dataset::FieldType type, int size) {
    return dataset::FieldDef{QString::fromLatin1(name), type, size, 0, false};
}

} // namespace

// Statements on Conexao read all their rows at once, so no open query needs closing first.
TDmCadastros::TDmCadastros(data::Tdm& dm) : PCASP_OBJ(pcasp::entityEngine(dm)) {
    // Only the fields are declared here; the rows come later, when the register is opened from its
    // file or created empty.
    for (const dataset::FieldDef& def : vereadorFields())
        CdsVereador.addField(def);
}

const std::vector<CouncillorsColumn>& TDmCadastros::vereadorColumns() {
    using dataset::FieldType;
    // The register's masks take optional digits ("0" in Qt's syntax) where every digit must be
    // typed in a date ("9").
    static const std::vector<CouncillorsColumn> columns{
        {field("subCodigoEntidade", FieldType::String, 4), QStringLiteral("Entidade QARVEL"),
         QStringLiteral("0000;_")},
        {field("subMesAnoMovimento", FieldType::Date, 0),
         QStringLiteral("Último dia do Mês de Movimento"), QStringLiteral("99/99/9999;_")},
        {field("subMesAnoReferencia", FieldType::Date, 0),
         QStringLiteral("Último dia do Mês de Referência"), QStringLiteral("99/99/9999;_")},
        {field("subNomeVereador", FieldType::String, 80), QStringLiteral("Nome do Vereador"),
         QString()},
        {field("subCPF", FieldType::String, 14), QStringLiteral("CPF Vereador"),
         QStringLiteral("00000000000;_")},
        {field("subMensal", FieldType::String, 30), QStringLiteral("Subsídio Mensal"), QString()},
        {field("subExtraordinario", FieldType::String, 30),
         QStringLiteral("Subsídio Extraordinário"), QString()},
        {field("subTotal", FieldType::String, 30), QStringLiteral("Total de Subsídios"), QString()},
    };
    return columns;
}

std::vector<dataset::FieldDef> TDmCadastros::vereadorFields() {
    std::vector<dataset::FieldDef> fields;
    for (const CouncillorsColumn& column : vereadorColumns())
        fields.push_back(column.field);
    return fields;
}

} // namespace qarvel::annexes
