/*
 * Checks the names an annex report relies on and returns every unresolved one as a Portuguese
 * line, collecting them all instead of stopping at the first. fieldProblems checks each layout
 * body's group breaks and field-reading items against the fields of the pipeline each reads.
 * lookupProblems checks each declared dataset's lookups against its own fields and those of the
 * looked-up dataset. itemProblems checks that the items, bands and pipelines the declaration names
 * exist in the layout or report. Every field comparison ignores case.
 */
#include "annexes/common/NameCheck.h"

#include "annexes/common/AnnexModule.h"
#include "dataset/Dataset.h"
#include "report/core/Report.h"

namespace qarvel::annexes {

namespace {

// Case-insensitive, so "Valor" in a layout matches a field named "VALOR".
bool hasField(const QStringList& fields, const QString& name) {
    return fields.contains(name, Qt::CaseInsensitive);
}

// Only data text, data memo and variable items are checked, and only when they name a field; a
// variable without a field is skipped.
bool readsField(const report::Item& item) {
    switch (item.kind) {
    case report::ItemKind::DataText:
    case report::ItemKind::DataMemo:
    case report::ItemKind::Variable:
        return !item.field.isEmpty();
    default:
        return false;
    }
}

} // namespace

QStringList fieldProblems(const report::Report& report) {
    QStringList problems;
    for (const report::ReportBody* body : report.layout().bodies()) {
        // Reports a missing pipeline, naming an empty one "(nenhum)", and returns false. A found
        // source with no fields also returns false, but adds no problem. A missing pipeline is
        // reported once for each group or item that reads it.
        const auto fieldsOf = [&](const QString& pipeline, const QString& user,
                                  QStringList& fields) {
            const report::DataSource* source = report.pipeline(pipeline);
            if (!source) {
                problems << QStringLiteral("%1 lê o pipeline %2, que não existe.")
                                .arg(user,
                                     pipeline.isEmpty() ? QStringLiteral("(nenhum)") : pipeline);
                return false;
            }
            fields = source->fieldNames();
            // A source without fields was never filled (no signature document, say):
            // nothing to hold the names against.
            return !fields.isEmpty();
        };
        for (const report::Group& group : body->groups) {
            QStringList fields;
            if (fieldsOf(body->pipeline, QStringLiteral("O grupo ") + group.name, fields) &&
                !hasField(fields, group.field))
                problems << QStringLiteral("O grupo %1 quebra pelo campo %2, que não existe em "
                                           "%3.")
                                .arg(group.name, group.field, body->pipeline);
        }
        body->forEachItem([&](const report::Item& item) {
            if (!readsField(item))
                return;
            // An item without its own pipeline reads its body's pipeline.
            const QString pipeline = item.pipeline.isEmpty() ? body->pipeline : item.pipeline;
            QStringList fields;
            if (fieldsOf(pipeline, QStringLiteral("O item ") + item.name, fields) &&
                !hasField(fields, item.field))
                problems << QStringLiteral("O item %1 usa o campo %2, que não existe em %3.")
                                .arg(item.name, item.field, pipeline);
        });
    }
    return problems;
}

// Each key, lookup key and result may join several names with ';', and each part is checked alone:
// "ANO;MES" checks ANO and MES. The key is checked against the dataset's own fields, and the
// lookup key and result against the looked-up dataset. Unlike fieldProblems, an empty field list
// is not skipped, so every part is reported.
QStringList lookupProblems(const AnnexModule& module) {
    QStringList problems;
    for (const DatasetDecl& decl : module.declaration().datasets) {
        const QStringList own = module.dataset(decl.name).fieldNames();
        for (const LookupDecl& lookup : decl.lookups) {
            const QStringList other = module.dataset(lookup.dataset).fieldNames();
            const std::pair<const QStringList*, QString> needed[] = {
                {&own, lookup.key}, {&other, lookup.lookupKey}, {&other, lookup.result}};
            for (const auto& [fields, name] : needed) {
                for (const QString& part : name.split(u';')) {
                    if (!hasField(*fields, part))
                        problems << QStringLiteral("A pesquisa %1 de %2 usa o campo %3, que não "
                                                   "existe em %4.")
                                        .arg(lookup.field.name, decl.name, part,
                                             fields == &own ? decl.name : lookup.dataset);
                }
            }
        }
    }
    return problems;
}

// needItem ignores empty names, so a header label the declaration leaves empty is not required.
QStringList itemProblems(const report::Report& report, const AnnexDeclaration& declaration) {
    const report::ReportLayout& layout = report.layout();
    QStringList problems;
    const auto needItem = [&](const QString& item, const QString& use) {
        if (!item.isEmpty() && !layout.findItem(item))
            problems << QStringLiteral("O layout não tem o item %1 (%2).").arg(item, use);
    };
    for (const QString& item : declaration.zeroWhenEmpty)
        needItem(item, QStringLiteral("\"0,00\" quando vazio"));
    for (const auto& handler : declaration.textHandlers)
        needItem(handler.first, QStringLiteral("texto calculado"));
    for (const auto& handler : declaration.bandHandlers) {
        if (!layout.findBand(handler.first))
            problems << QStringLiteral("O layout não tem a banda %1.").arg(handler.first);
    }
    needItem(declaration.header.nameLabel, QStringLiteral("nome do cabeçalho"));
    needItem(declaration.header.monthLabel, QStringLiteral("mês do cabeçalho"));
    needItem(declaration.header.placeLabel, QStringLiteral("local e data"));
    // The three fixed signature regions are required only when the declaration has signatures.
    if (declaration.signatures != SignatureEntity::None) {
        for (const char* region : {"ppRegionESQ", "ppRegionCEN", "ppRegionDIR"})
            needItem(QString::fromLatin1(region), QStringLiteral("assinatura"));
    }
    for (const auto& pipeline : declaration.pipelines) {
        if (!report.pipeline(pipeline.first))
            problems << QStringLiteral("O pipeline %1 não está ligado.").arg(pipeline.first);
    }
    return problems;
}

} // namespace qarvel::annexes
