/*
 * Reads the per-entity report signatures from an XML document into a dataset and narrows it to one
 * entity. Loading creates an empty document on first use, then filters by the code as it is
 * stored. The check wraps loading so that a damaged file gives a warning and then a reload of the
 * stored document or an empty dataset, instead of that exception.
 */
#include "data/SignatureCheck.h"

#include "data/Configuration.h"
#include "data/DocumentStore.h"
#include "data/Interaction.h"
#include "data/SqlText.h"
#include "data/Tdm.h"

namespace qarvel::data {

using dataset::FieldDef;
using dataset::FieldType;

// Joins the text RETORNA_CAMINHO returns for "D" directly to the file name, so that text must end
// with its own separator.
QString signatureDocumentPath(const Configuration& configuration) {
    return configuration.RETORNA_CAMINHO(QStringLiteral("D")) +
           QStringLiteral("ASSINATURA_RELATORIO.XML");
}

// All four fields of each block come first, in left, centre, right order, and the three TIPO_
// integers come last: 16 fields in all.
std::vector<FieldDef> signatureFields() {
    std::vector<FieldDef> fields{{QStringLiteral("COD_EMPRESA"), FieldType::String, 6}};
    const QStringList blocks{QStringLiteral("ESQUERDA"), QStringLiteral("CENTRO"),
                             QStringLiteral("DIREITA")};
    for (const QString& block : blocks) {
        fields.push_back({QStringLiteral("FAZ_") + block, FieldType::Boolean});
        fields.push_back({QStringLiteral("NOME_") + block, FieldType::String, 200});
        fields.push_back({QStringLiteral("CARGO_") + block, FieldType::String, 200});
        fields.push_back({QStringLiteral("CPF_") + block, FieldType::String, 20});
    }
    for (const QString& block : blocks)
        fields.push_back({QStringLiteral("TIPO_") + block, FieldType::Integer});
    return fields;
}

namespace {

// The code of the entity's row as the document writes it. Codes are numbers written with or
// without leading zeros ("01" is entity 1), so numeric codes compare as numbers; a row written
// exactly as the code asked wins.
QString storedCode(dataset::Dataset& signatures, const QString& entity) {
    // A non-numeric code is used as given, and so is one whose toLongLong overflows.
    bool number = isIntegerText(entity);
    const qlonglong wanted = number ? entity.toLongLong(&number) : 0;
    if (!number)
        return entity;
    QString numericMatch;
    // The previous filter is cleared so every row is scanned. An exact text match returns at once;
    // otherwise the first numerically equal code is kept, e.g. "1" finds "01" or " 1".
    signatures.setFilter(QString());
    for (signatures.first(); !signatures.eof(); signatures.next()) {
        const QString code = signatures.fieldByName(QStringLiteral("COD_EMPRESA")).asString();
        if (code == entity)
            return code;
        if (numericMatch.isEmpty() && isIntegerText(code.trimmed()) &&
            code.trimmed().toLongLong() == wanted)
            numericMatch = code;
    }
    return numericMatch.isEmpty() ? entity : numericMatch;
}

bool loadSignatures(Tdm& dm, dataset::Dataset& signatures, const QString& entity,
                    const QString& path) {
    // The empty document is created and saved only when the file is missing and the dataset is not
    // open yet.
    if (!dm.XML_DB_EXISTE(path) && !signatures.active()) {
        signatures.createDataSet(signatureFields());
        signatures.emptyDataSet();
        dm.SAVE_XML_DB(signatures, path);
    }
    dm.LOAD_XML_DB(signatures, path);
    if (!signatures.active())
        return false;
    // An empty entity leaves whatever filter was set before in place.
    if (!entity.isEmpty()) {
        signatures.setFilter(QStringLiteral(" COD_EMPRESA = ") +
                             sqlQuote(storedCode(signatures, entity)));
    }
    return true;
}

} // namespace

bool checkSignatures(Tdm& dm, Interaction& ui, dataset::Dataset& signatures,
                     const QString& entity) {
    const QString path = signatureDocumentPath(dm.configuration());
    try {
        return loadSignatures(dm, signatures, entity, path);
    } catch (const InvalidDocumentFile& error) {
        // Once the damaged file is out of the way, the stored document (if any) still holds.
        const bool stored = !error.keptAs().isEmpty() && dm.XML_DB_EXISTE(path);
        ui.inform(QStringLiteral("Atenção"),
                  error.text() + QStringLiteral("\n\n") +
                      (stored ? QStringLiteral("Obs.: O relatório usará as assinaturas já "
                                               "gravadas no banco de dados.")
                              : QStringLiteral("Obs.: O relatório será apresentado sem as "
                                               "assinaturas.")),
                  MessageIcon::Warning);
        if (stored)
            return loadSignatures(dm, signatures, entity, path);
        // Without a stored document the result is an empty dataset and true, so the report goes on
        // without signatures.
        if (!signatures.active())
            signatures.createDataSet(signatureFields());
        signatures.emptyDataSet();
        return true;
    }
}

QString missingSignatureNotice(const QString& entity) {
    const QString what =
        entity.isEmpty()
            ? QStringLiteral("Relatório sem Assinatura definida.")
            : QStringLiteral("Relatório sem Assinatura definida para a Entidade: \"%1\" ")
                  .arg(entity);
    return what + QStringLiteral("\nConfigure as assinaturas através do Módulo Contas.\n\nObs.: O "
                                 "relatório será apresentado sem as assinaturas.");
}

} // namespace qarvel::data
