/*
 * Compares the main dataset of a command's module with that of its reference module and returns
 * readable difference messages. referenceDifferences builds both modules, passes each through
 * handOver, opens its statements and then calls figureDifferences. That function pairs fields by
 * the reference's field names, reports any field the module lacks and any difference in row count,
 * then walks both datasets side by side comparing values as strings.
 */
#include "annexes/common/ReferenceCheck.h"

#include "annexes/common/AnnexModule.h"
#include "dataset/Dataset.h"

namespace qarvel::annexes {

namespace {

QString shown(const dataset::Field& field) {
    return field.isNull() ? QStringLiteral("(vazio)") : field.asString();
}

} // namespace

QStringList figureDifferences(dataset::Dataset& own, dataset::Dataset& reference) {
    QStringList differences;
    std::vector<std::pair<const dataset::Field*, const dataset::Field*>> fields;
    // Fields that exist only in `own` are never compared or reported.
    for (int i = 0; i < reference.fieldCount(); ++i) {
        const dataset::Field& theirs = reference.field(i);
        if (const dataset::Field* ours = own.findField(theirs.name()))
            fields.emplace_back(ours, &theirs);
        else
            differences << QStringLiteral("Falta o campo %1.").arg(theirs.name());
    }
    if (own.recordCount() != reference.recordCount())
        differences << QStringLiteral("linhas: %1 em vez de %2.")
                           .arg(own.recordCount())
                           .arg(reference.recordCount());
    own.first();
    reference.first();
    // Rows are numbered from 1, and the walk stops at the end of the shorter dataset after the
    // count mismatch has already been reported.
    for (int row = 1; !own.eof() && !reference.eof(); ++row) {
        for (const auto& [ours, theirs] : fields) {
            // Null is checked separately from the text, so a null value and an empty string count
            // as different, and the null side is shown as "(vazio)".
            if (ours->isNull() != theirs->isNull() || ours->asString() != theirs->asString())
                differences << QStringLiteral("linha %1, %2: %3 em vez de %4.")
                                   .arg(row)
                                   .arg(theirs->name(), shown(*ours), shown(*theirs));
        }
        own.next();
        reference.next();
    }
    return differences;
}

QStringList referenceDifferences(const Command& command, ModuleContext& context,
                                 const std::function<void(AnnexModule&)>& handOver) {
    // A command without either factory yields an empty list, the same result as no differences.
    if (!command.module || !command.reference)
        return {};
    const std::unique_ptr<AnnexModule> own = command.module(context);
    const std::unique_ptr<AnnexModule> reference = command.reference(context);
    for (AnnexModule* module : {own.get(), reference.get()}) {
        handOver(*module);
        module->openStatements();
    }
    // The main dataset's name comes from the module's own declaration and is used to look up both
    // datasets.
    const QString main = own->declaration().mainDataset;
    return figureDifferences(own->dataset(main), reference->dataset(main));
}

} // namespace qarvel::annexes
