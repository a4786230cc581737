/*
 * Base of the annexes printed from a typed-data file. Each annex calls declareFile to declare
 * dataset dsXML with the file's fields as its main dataset. It also gives rowFilter, for which
 * linkFilter builds the usual link condition. beforePrint loads the file into dsXML, then sets the
 * sort order and the filter. fillHeader needs a numeric exercise, read by year, for the date
 * beside the city.
 */
#include "annexes/in13/TypedDataModule.h"

#include "annexes/common/RegisterFile.h"
#include "data/error/Errors.h"
#include "dataset/Dataset.h"

namespace qarvel::annexes {

TypedDataModule::TypedDataModule(ModuleContext& context, AnnexDeclaration declaration,
                                 TypedAnnex annex)
    : AnnexModule(context, std::move(declaration)), m_annex(annex) {}

void TypedDataModule::declareFile(AnnexDeclaration& declaration, TypedAnnex annex) {
    // dsXML is filled from the file in beforePrint, not from a statement.
    DatasetDecl& rows = declaration.filled(QStringLiteral("dsXML"));
    rows.fields = TypedData::fields(annex);
    declaration.main(QStringLiteral("dsXML"), QStringLiteral("ppDBPipeline1"));
}

// Mexer must parse as an integer. Otherwise an error quoting the text is thrown.
int TypedDataModule::year() const {
    bool ok = false;
    const int value = dmTce().Mexer.toInt(&ok);
    if (!ok)
        throw data::AppError(data::AppError::Kind::Other,
                             QStringLiteral("Exercício inválido: \"%1\".").arg(dmTce().Mexer));
    return value;
}

// The code is only added after a group. With group "01" and code "", the filter is VINGRUPO =
// '01'.
QString TypedDataModule::linkFilter() const {
    const QString group = VINGRUPO.trimmed();
    if (group.isEmpty())
        return QString();
    QString filter = QStringLiteral("VINGRUPO = ") + TypedData::filterText(group);
    const QString code = VINCODIGO.trimmed();
    if (!code.isEmpty())
        filter += QStringLiteral(" AND VINCODIGO = ") + TypedData::filterText(code);
    return filter;
}

bool TypedDataModule::beforePrint() {
    const RegisterFile file(TypedData::filePath(context().configuration(), m_annex));
    if (!file.exists()) {
        context().ui.inform(QStringLiteral("Atenção"),
                            TypedData::missingFileMessage(m_annex, file.path()),
                            data::MessageIcon::Warning);
        return false;
    }
    dataset::Dataset& rows = dataset(QStringLiteral("dsXML"));
    // Loading closes the dataset, which drops its index and filter: they come after it.
    file.load(rows);
    // Index and filter are set after loading, in this order, and the cursor is then put on the
    // first row they leave.
    rows.setIndexFieldNames(TypedData::indexFields(m_annex));
    rows.setFilter(rowFilter());
    rows.first();
    dmTce().SQL_ANEXOS(QStringLiteral("Relatório gerado a partir do arquivo ") + file.path());
    return true;
}

void TypedDataModule::fillHeader() {
    setLabel(QStringLiteral("Nome"), headerName());
    setLabel(QStringLiteral("MesRef"), NOMEMES + u'/' + dmTce().Mexer);
    // The year is read before the city label, so an invalid exercise throws before that label is
    // set.
    const int y = year();
    setLabel(QStringLiteral("Cidade"),
             dmTce().CidadeCli.toUpper() + QStringLiteral(", ") +
                 (Tag >= 1 && Tag <= 12
                      ? formatter().formatDate(QStringLiteral("DD \"de\" MMMMM \"de\" YYYY"),
                                               lastDayOfMonth(Tag, y))
                      : QString()));
}

} // namespace qarvel::annexes
