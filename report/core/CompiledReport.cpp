/*
 * Compiles a report layout into indexed structures for the printer. There is one CompiledBody per
 * report body and per sub-report, holding its pipeline's row cache, groups, bands and variables,
 * plus shared fonts and item ids. The constructor compiles the main body; compileItem compiles
 * sub-report bodies recursively, appending them to bodies. itemsById and itemIdsByName are filled
 * only afterwards, because ids are handed out during compilation. An unbound pipeline, a missing
 * field or an unknown group throws ReportError with a Portuguese message.
 */
#include "report/core/CompiledReport.h"

#include "data/format/Money.h"
#include "report/core/ReportError.h"

#include <algorithm>
#include <numeric>
#include <type_traits>

namespace qarvel::report {

// Region children are planned through pointers kept in childList; they stay valid only if
// moving an item moves its children's storage instead of copying it.
static_assert(std::is_nothrow_move_constructible_v<CompiledItem>);

namespace {

// Builds the shared message for a field the pipeline lacks; what names the group or sub-report.
QString missingField(const QString& what, const QString& field, const QString& pipeline) {
    return QStringLiteral("%1 usa o campo \"%2\", que o pipeline \"%3\" não tem.")
        .arg(what, field, pipeline);
}

// Linear search by name: the first match wins among duplicates, and −1 means absent.
int groupIndex(const ReportBody& body, const QString& name) {
    for (std::size_t i = 0; i < body.groups.size(); ++i) {
        if (body.groups[i].name == name)
            return int(i);
    }
    return -1;
}

} // namespace

CompiledReport::CompiledReport(const ReportLayout& layout,
                               const QHash<QString, DataSource*>& pipelines,
                               const ReportEvents& events)
    : layout(layout), m_pipelines(pipelines), m_events(events) {
    compileBody(layout.body, nullptr);
    // After compilation, m_nextItemId equals the number of items, including region children and
    // items inside sub-reports.
    itemsById.resize(std::size_t(m_nextItemId), nullptr);
    // bodies includes sub-report bodies, so their items are indexed too, and indexItems recurses
    // into region children.
    for (const auto& body : bodies) {
        for (const auto& band : body->bands) {
            for (const CompiledItem& item : band->items)
                indexItems(item);
        }
    }
}

// Both sides of a master–detail link go through here, so they match as text. Money uses
// toPlainString and everything else uses QVariant::toString.
QString CompiledReport::linkKey(const QVariant& value) {
    if (value.userType() == qMetaTypeId<format::Money>())
        return value.value<format::Money>().toPlainString();
    return value.toString();
}

std::vector<int> CompiledReport::subReportRows(const CompiledItem& subReport,
                                               const CompiledBody& master, int masterRow) const {
    const CompiledBody& sub = *subReport.subReport;
    // A sub-report without a pipeline prints once, as row 0.
    if (!sub.hasPipeline)
        return {0};
    // Without a detail link, every sub-report row prints for each master row.
    if (sub.detailColumn < 0) {
        std::vector<int> all(std::size_t(sub.rows.rowCount()));
        std::iota(all.begin(), all.end(), 0);
        return all;
    }
    const QString key = linkKey(master.rows.value(masterRow, subReport.masterColumn));
    // Otherwise the result is the rows whose detail value matches the master value as text; no
    // match gives an empty list.
    return sub.rowsByLink.value(key);
}

CompiledBody* CompiledReport::compileBody(const ReportBody& body, const Item* owner) {
    auto owned = std::make_unique<CompiledBody>();
    CompiledBody* compiled = owned.get();
    compiled->body = &body;
    // The id is the index in bodies. The body is stored before its bands compile, so nested
    // sub-reports get later ids.
    compiled->id = int(bodies.size());
    bodies.push_back(std::move(owned));

    if (!body.pipeline.isEmpty()) {
        DataSource* source = m_pipelines.value(body.pipeline);
        if (!source) {
            throw ReportError(
                QStringLiteral("O relatório lê o pipeline \"%1\", que não está ligado a dados.")
                    .arg(body.pipeline));
        }
        compiled->rows = RowCache(*source);
        compiled->hasPipeline = true;
    }
    if (owner) {
        compiled->printWhenEmpty = owner->printWhenEmpty;
        // The link index is built only when a detail field is named and a pipeline is read. Each
        // key keeps its rows in ascending order.
        if (!owner->detailField.isEmpty() && compiled->hasPipeline) {
            compiled->detailColumn = compiled->rows.column(owner->detailField);
            if (compiled->detailColumn < 0) {
                throw ReportError(
                    missingField(QStringLiteral("O sub-relatório \"%1\"").arg(owner->name),
                                 owner->detailField, body.pipeline));
            }
            for (int row = 0; row < compiled->rows.rowCount(); ++row) {
                compiled->rowsByLink[linkKey(compiled->rows.value(row, compiled->detailColumn))]
                    .push_back(row);
            }
        }
    }

    for (const Group& group : body.groups) {
        CompiledGroup cg;
        cg.group = &group;
        cg.column = compiled->rows.column(group.field);
        // A missing group field is an error only when the body reads a pipeline.
        if (compiled->hasPipeline && cg.column < 0) {
            throw ReportError(missingField(QStringLiteral("O grupo \"%1\"").arg(group.name),
                                           group.field, body.pipeline));
        }
        compiled->groups.push_back(cg);
    }
    for (const Band& band : body.bands)
        compileBand(*compiled, band);
    return compiled;
}

void CompiledReport::compileBand(CompiledBody& body, const Band& band) {
    auto owned = std::make_unique<CompiledBand>();
    CompiledBand& compiled = *owned;
    compiled.band = &band;
    // Band ids count across all bodies.
    compiled.id = bandCount++;
    compiled.body = &body;
    for (const Item& item : band.items)
        compiled.items.push_back(compileItem(body, item));
    buildSegments(compiled);
    compiled.before = m_events.beforePrint(band.name);
    compiled.after = m_events.afterPrint(band.name);

    // The lookup runs only for group bands, so other kinds may name no group.
    auto groupOf = [&]() -> CompiledGroup& {
        const int index = groupIndex(*body.body, band.group);
        if (index < 0) {
            throw ReportError(
                QStringLiteral("A faixa \"%1\" pertence ao grupo \"%2\", que não existe.")
                    .arg(band.name, band.group));
        }
        return body.groups[std::size_t(index)];
    };
    // A later band of the same kind replaces the earlier one in the body's slot, though both stay
    // in body.bands.
    switch (band.kind) {
    case BandKind::Title:
        body.title = &compiled;
        break;
    case BandKind::PageHeader:
        body.pageHeader = &compiled;
        break;
    case BandKind::Detail:
        body.detail = &compiled;
        break;
    case BandKind::Summary:
        body.summary = &compiled;
        break;
    case BandKind::PageFooter:
        body.pageFooter = &compiled;
        break;
    case BandKind::GroupHeader:
        groupOf().header = &compiled;
        break;
    case BandKind::GroupFooter:
        groupOf().footer = &compiled;
        break;
    }
    // The slots point into the unique_ptr's object, whose address stays fixed after the move.
    body.bands.push_back(std::move(owned));
}

CompiledItem CompiledReport::compileItem(CompiledBody& body, const Item& item) {
    CompiledItem compiled;
    compiled.item = &item;
    // Ids are assigned depth first in layout order, so a region gets its id before its children.
    compiled.id = m_nextItemId++;
    if (item.isText())
        compiled.font = fontIndex(item.font);
    compiled.onText = m_events.textHandler(item.name);

    switch (item.kind) {
    case ItemKind::DataText:
    case ItemKind::DataMemo:
        // A data item naming a pipeline other than its body's reads from that source directly,
        // with no column lookup.
        if (!item.pipeline.isEmpty() && item.pipeline != body.body->pipeline)
            compiled.external = m_pipelines.value(item.pipeline);
        else
            compiled.column = body.rows.column(item.field);
        break;
    case ItemKind::Variable: {
        VariableSlot slot;
        slot.name = item.name;
        slot.calc = item.calc;
        slot.reset = item.reset;
        slot.column = body.rows.column(item.field);
        // An empty field marks the variable as counting every row rather than reading a column.
        slot.countsAll = item.field.isEmpty();
        slot.onCalc = m_events.calc(item.name);
        slot.body = &body;
        if (item.reset == ResetScope::Group) {
            slot.group = groupIndex(*body.body, item.resetGroup);
            if (slot.group < 0) {
                throw ReportError(
                    QStringLiteral("A variável \"%1\" reinicia no grupo \"%2\", que não existe.")
                        .arg(item.name, item.resetGroup));
            }
        }
        compiled.variable = int(variables.size());
        variables.push_back(slot);
        body.variables.push_back(compiled.variable);
        // When variables share a name, variableByName keeps the first one.
        if (!variableByName.contains(item.name))
            variableByName.insert(item.name, compiled.variable);
        break;
    }
    case ItemKind::Image:
        compiled.image.loadFromData(item.image);
        break;
    case ItemKind::Region:
        for (const Item& child : item.children)
            compiled.children.push_back(compileItem(body, child));
        // childList is filled only after all children are added, because each push_back could
        // reallocate children.
        for (const CompiledItem& child : compiled.children)
            compiled.childList.push_back(&child);
        break;
    case ItemKind::SubReport:
        if (item.subReport) {
            compiled.subReport = compileBody(*item.subReport, &item);
            if (!item.detailField.isEmpty()) {
                compiled.masterColumn = body.rows.column(item.masterField);
                // A missing master column is tolerated only when the master body has no pipeline.
                if (body.hasPipeline && compiled.masterColumn < 0) {
                    throw ReportError(
                        missingField(QStringLiteral("O sub-relatório \"%1\"").arg(item.name),
                                     item.masterField, body.body->pipeline));
                }
            }
        }
        break;
    default:
        break;
    }
    return compiled;
}

// Splits a band into stretches around its sub-reports, sorted by top. Each stretch ends where the
// next sub-report starts, and the next begins at the lowest sub-report bottom so far. For example,
// a 50 mm band with sub-reports at 10–20 and 30–35 gives stretches 0–10, 20–30 and 35–50.
void CompiledReport::buildSegments(CompiledBand& band) {
    std::vector<const CompiledItem*> subReports;
    for (const CompiledItem& item : band.items) {
        if (item.item->kind == ItemKind::SubReport && item.subReport)
            subReports.push_back(&item);
    }
    std::stable_sort(subReports.begin(), subReports.end(), [](auto* a, auto* b) {
        return a->item->geometry.top() < b->item->geometry.top();
    });
    double start = 0;
    for (const CompiledItem* sub : subReports) {
        BandSegment segment;
        segment.top = start;
        // Overlapping sub-reports give a zero-height stretch, not a negative one.
        segment.height = std::max(0.0, sub->item->geometry.top() - start);
        segment.subReportAfter = sub;
        band.segments.push_back(segment);
        start = std::max(start, sub->item->geometry.bottom());
    }
    BandSegment last;
    last.top = start;
    last.height = std::max(0.0, band.band->height - start);
    band.segments.push_back(last);

    for (const CompiledItem& item : band.items) {
        if (item.item->kind == ItemKind::SubReport)
            continue;
        // Items beside a sub-report belong to the stretch above it.
        std::size_t index = 0;
        for (const CompiledItem* sub : subReports) {
            // The stretch index counts the sub-reports that end at or above the item's top.
            if (sub->item->geometry.bottom() <= item.item->geometry.top())
                ++index;
        }
        BandSegment& segment = band.segments[index];
        segment.items.push_back(&item);
        // Any flexible item makes the stretch need planning instead of static drawing.
        if (item.item->isFlexible())
            segment.isStatic = false;
    }
}

// Names may repeat, so each name maps to a list of ids. The pointers stay valid because band item
// vectors no longer grow after compilation.
void CompiledReport::indexItems(const CompiledItem& item) {
    itemsById[std::size_t(item.id)] = &item;
    itemIdsByName[item.item->name].push_back(item.id);
    for (const CompiledItem& child : item.children)
        indexItems(child);
}

// Equal styles share one index, so fonts holds each distinct style once.
int CompiledReport::fontIndex(const FontStyle& font) {
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        if (fonts[i] == font)
            return int(i);
    }
    fonts.push_back(font);
    return int(fonts.size()) - 1;
}

} // namespace qarvel::report
