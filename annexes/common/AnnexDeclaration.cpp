/*
 * Builds annex declarations step by step. The field helpers make FieldDef values with zero scale
 * and the false flag. DatasetDecl collects fields and lookups through chained calls, and
 * AnnexDeclaration appends datasets, pipelines and listing settings. statement and filled return
 * references into the datasets deque, which push_back leaves valid, so a caller can keep one
 * reference while declaring more datasets.
 */
#include "annexes/common/AnnexDeclaration.h"

namespace qarvel::annexes {

using dataset::FieldDef;
using dataset::FieldType;

// Only text fields carry a size; the other helpers pass zero.
FieldDef textField(const char* name, int size) {
    return FieldDef{QString::fromLatin1(name), FieldType::String, size, 0, false};
}

FieldDef integerField(const char* name) {
    return FieldDef{QString::fromLatin1(name), FieldType::Integer, 0, 0, false};
}

FieldDef moneyField(const char* name) {
    return FieldDef{QString::fromLatin1(name), FieldType::Currency, 0, 0, false};
}

FieldDef floatField(const char* name) {
    return FieldDef{QString::fromLatin1(name), FieldType::Float, 0, 0, false};
}

FieldDef dateField(const char* name) {
    return FieldDef{QString::fromLatin1(name), FieldType::Date, 0, 0, false};
}

DatasetDecl& DatasetDecl::withFields(std::initializer_list<FieldDef> defs) {
    // Appends, so repeated calls add fields in call order after those already there.
    fields.insert(fields.end(), defs);
    return *this;
}

DatasetDecl& DatasetDecl::endListing() {
    endsListing = true;
    return *this;
}

DatasetDecl& DatasetDecl::lookup(const FieldDef& field, const QString& key, const QString& dataset,
                                 const QString& lookupKey, const QString& result) {
    lookups.push_back(LookupDecl{field, key, dataset, lookupKey, result});
    return *this;
}

AnnexDeclaration::AnnexDeclaration(QString module, QString templateFile)
    : module(std::move(module)), templateFile(std::move(templateFile)) {}

QString AnnexDeclaration::statementResource(const QString& dataset) const {
    // For module TDmAnexo05 and dataset X the path is ":/statements/TDmAnexo05/X.sql". The dataset
    // name is used as written, with no change of case.
    return QStringLiteral(":/statements/") + module + u'/' + dataset + QStringLiteral(".sql");
}

void AnnexDeclaration::listing(const QString& instruction, const QString& model) {
    listingInstruction = instruction;
    listingModel = model;
}

DatasetDecl& AnnexDeclaration::statement(const QString& name, const QString& listingComment) {
    DatasetDecl decl;
    decl.name = name;
    decl.listingComment = listingComment;
    datasets.push_back(std::move(decl));
    return datasets.back();
}

DatasetDecl& AnnexDeclaration::filled(const QString& name) {
    DatasetDecl& decl = statement(name);
    // Goes through statement so the dataset keeps its place in the opening order. Only the flag
    // differs, and the dataset gets an empty listing comment.
    decl.fromStatement = false;
    return decl;
}

void AnnexDeclaration::main(const QString& dataset, const QString& pipelineName) {
    mainDataset = dataset;
    // Also registers the pipeline, so the main dataset needs no separate pipeline call.
    pipeline(pipelineName, dataset);
}

void AnnexDeclaration::pipeline(const QString& pipelineName, const QString& dataset) {
    pipelines.emplace_back(pipelineName, dataset);
}

const DatasetDecl* AnnexDeclaration::find(const QString& dataset) const {
    for (const DatasetDecl& decl : datasets) {
        // Case-insensitive, so "qryA" finds "QRYA". The first match wins and an unknown name gives
        // null.
        if (decl.name.compare(dataset, Qt::CaseInsensitive) == 0)
            return &decl;
    }
    return nullptr;
}

} // namespace qarvel::annexes
