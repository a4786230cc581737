/*
 * Keeps a table in memory. m_rows owns the rows in storage order, m_order holds pointers sorted by
 * the index fields with the insertion sequence as tie-break, and m_view is the part of m_order
 * that passes the filter. Position, record number, bof and eof all refer to m_view. Edits go
 * through a separate buffer row that post files back with placeRow, keeping order and view sorted
 * incrementally. Calculated and lookup fields take cells in every row, are filled on demand by
 * calculate, and are cached for one row against the m_version of this and the lookup datasets.
 */
#include "dataset/Dataset.h"

#include "data/error/Errors.h"
#include "dataset/DataPacket.h"
#include "dataset/FilterExpression.h"
#include "dataset/TextCollation.h"

#include <algorithm>

namespace qarvel::dataset {

// cells has one slot per field, computed fields included, indexed by Field::index. seq records
// load or insertion order and breaks ties in rowLess. A posted edit keeps its seq.
struct Dataset::Row {
    std::vector<Cell> cells;
    std::uint64_t seq = 0;
};

// A cached map from joined key text to row. It stays valid while version equals the dataset's
// m_version.
struct Dataset::KeyIndex {
    std::uint64_t version = 0;
    QHash<QString, const Row*> rows;
};

namespace {

// Returned by reference when there is no current row, so field reads on an empty or closed dataset
// see null.
const Cell kNullCell;

// Field names match ignoring case and surrounding spaces.
QString upperName(const QString& name) {
    return name.trimmed().toUpper();
}

[[noreturn]] void closedDataset() {
    throw data::dataAccessError(
        QStringLiteral("Cannot perform this operation on a closed dataset"));
}

[[noreturn]] void notEditing() {
    throw data::dataAccessError(QStringLiteral("Dataset not in edit or insert mode"));
}

} // namespace

Dataset::Dataset(QString name) : m_name(std::move(name)) {}

Dataset::~Dataset() = default;

// Structure ----------------------------------------------------------------------------------

Field& Dataset::addField(const FieldDef& def) {
    return addFieldOfKind(def, FieldKind::Data, LookupDef());
}

Field& Dataset::addCalculatedField(const FieldDef& def) {
    return addFieldOfKind(def, FieldKind::Calculated, LookupDef());
}

Field& Dataset::addLookupField(const FieldDef& def, const LookupDef& lookup) {
    return addFieldOfKind(def, FieldKind::Lookup, lookup);
}

// Fields can be added only while the dataset is closed, because open rows are sized to the field
// list. The new field's index is its position, and the name map stores that index under the
// upper-cased name. An empty or clashing name throws.
Field& Dataset::addFieldOfKind(const FieldDef& def, FieldKind kind, const LookupDef& lookup) {
    if (active())
        throw data::dataAccessError(
            QStringLiteral("Cannot perform this operation on an open dataset"));
    const QString key = upperName(def.name);
    if (key.isEmpty() || m_fieldByName.contains(key))
        throw data::dataAccessError(m_name + QStringLiteral(": Duplicate field name '") + def.name +
                                    u'\'');
    auto field = std::unique_ptr<Field>(new Field(*this, def, kind, lookup));
    field->m_index = fieldCount();
    m_fields.push_back(std::move(field));
    m_fieldByName.insert(key, m_fields.back()->m_index);
    return *m_fields.back();
}

// Removing or prepending fields shifts positions, so each field's index and the name map are
// rebuilt together.
void Dataset::rebuildFieldNames() {
    m_fieldByName.clear();
    for (int i = 0; i < fieldCount(); ++i) {
        m_fields[std::size_t(i)]->m_index = i;
        m_fieldByName.insert(upperName(m_fields[std::size_t(i)]->name()), i);
    }
}

Field* Dataset::findField(const QString& name) {
    const auto it = m_fieldByName.constFind(upperName(name));
    return it == m_fieldByName.cend() ? nullptr : m_fields[std::size_t(*it)].get();
}

// findField changes nothing, so the cast only reuses the non-const body.
const Field* Dataset::findField(const QString& name) const {
    return const_cast<Dataset*>(this)->findField(name);
}

Field& Dataset::fieldByName(const QString& name) {
    Field* field = findField(name);
    if (!field)
        fieldNotFound(name);
    return *field;
}

const Field& Dataset::fieldByName(const QString& name) const {
    return const_cast<Dataset*>(this)->fieldByName(name);
}

// Always throws. The dataset name prefixes the message only when it is set.
void Dataset::fieldNotFound(const QString& name) const {
    const QString prefix = m_name.isEmpty() ? QString() : m_name + QStringLiteral(": ");
    throw data::dataAccessError(prefix + QStringLiteral("Field '") + name +
                                QStringLiteral("' not found"));
}

std::vector<FieldDef> Dataset::dataFieldDefs() const {
    std::vector<FieldDef> defs;
    for (const auto& field : m_fields) {
        if (field->kind() == FieldKind::Data)
            defs.push_back(field->def());
    }
    return defs;
}

// Names are split on ';' and trimmed, so "Code; Name" gives the two field indexes in that order.
// Blank entries are skipped, an unknown name throws, and repeated names are kept.
std::vector<int> Dataset::resolveFieldList(const QString& names) const {
    std::vector<int> indexes;
    for (const QString& part : names.split(u';', Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        if (name.isEmpty())
            continue;
        indexes.push_back(fieldByName(name).index());
    }
    return indexes;
}

// Opening and closing ------------------------------------------------------------------------

void Dataset::createDataSet() {
    // Requires declared data fields. It closes any current content and reopens with no rows.
    if (dataFieldDefs().empty())
        throw data::dataAccessError(m_name +
                                    QStringLiteral(": o conjunto de dados não tem campos"));
    close();
    openWith({});
}

// Goes through loadRows with no rows. If fields are declared, each must appear in defs; otherwise
// defs become the structure.
void Dataset::createDataSet(const std::vector<FieldDef>& defs) {
    loadRows(defs, {});
}

// The filter object is dropped, but m_filterText and m_indexFieldNames stay, so the next open
// applies them again. Fields not marked persistent, which resetStructure made from loaded data,
// are removed; declared fields stay.
void Dataset::close() {
    m_state = State::Inactive;
    m_buffer.reset();
    m_editing = nullptr;
    m_rows.clear();
    m_order.clear();
    m_view.clear();
    m_position = -1;
    m_bof = m_eof = true;
    m_filter.reset();
    m_indexFields.clear();
    const auto undeclared = std::remove_if(m_fields.begin(), m_fields.end(),
                                           [](const auto& field) { return !field->m_persistent; });
    if (undeclared != m_fields.end()) {
        m_fields.erase(undeclared, m_fields.end());
        rebuildFieldNames();
    }
    changed();
}

// The result is indexed by target field and holds the source column, or -1 for calculated and
// lookup fields. Names match ignoring case, and a declared data field missing from source throws.
std::vector<int> Dataset::mapSource(const std::vector<FieldDef>& source) const {
    QHash<QString, int> sourceIndex;
    for (std::size_t i = 0; i < source.size(); ++i)
        sourceIndex.insert(upperName(source[i].name), int(i));
    std::vector<int> mapping(m_fields.size(), -1);
    for (const auto& field : m_fields) {
        if (field->kind() != FieldKind::Data)
            continue;
        const auto it = sourceIndex.constFind(upperName(field->name()));
        if (it == sourceIndex.cend())
            fieldNotFound(field->name());
        mapping[std::size_t(field->index())] = *it;
    }
    return mapping;
}

// With declared data fields, source columns are mapped and converted into them. Without declared
// data fields, the source definitions become the structure.
void Dataset::loadRows(const std::vector<FieldDef>& source, std::vector<std::vector<Cell>> rows) {
    const bool declared = std::any_of(m_fields.begin(), m_fields.end(), [](const auto& field) {
        return field->kind() == FieldKind::Data && field->m_persistent;
    });
    if (!declared && source.empty())
        throw data::dataAccessError(m_name +
                                    QStringLiteral(": o conjunto de dados não tem campos"));

    // Converts before touching the dataset, so a bad value leaves it as it was.
    std::vector<std::unique_ptr<Row>> loaded;
    loaded.reserve(rows.size());
    if (declared) {
        const std::vector<int> mapping = mapSource(source);
        for (auto& sourceRow : rows) {
            auto row = std::make_unique<Row>();
            row->cells.resize(m_fields.size());
            for (std::size_t i = 0; i < mapping.size(); ++i) {
                const int from = mapping[i];
                // Columns missing from a short source row leave the cell null.
                if (from < 0 || std::size_t(from) >= sourceRow.size())
                    continue;
                const Field& target = *m_fields[i];
                Cell& value = sourceRow[std::size_t(from)];
                // When the types are equal, the value moves without conversion. Otherwise
                // convertCell may throw, and it does so before close has run.
                if (source[std::size_t(from)].type == target.type())
                    row->cells[i] = std::move(value);
                else
                    row->cells[i] = convertCell(value, target.type(), target.name());
            }
            loaded.push_back(std::move(row));
        }
        // The old content is discarded only here, after every row has converted.
        close();
    } else {
        close();
        resetStructure(source);
        // After close only persistent fields remain, and on this path none of them is a data
        // field. This therefore counts the calculated and lookup fields, which resetStructure
        // placed after the new ones.
        const std::size_t computed = m_fields.size() - source.size();
        for (auto& sourceRow : rows) {
            auto row = std::make_unique<Row>();
            // Each row is cut or padded with nulls to the source width, then gains null slots for
            // the computed fields.
            sourceRow.resize(source.size());
            row->cells = std::move(sourceRow);
            row->cells.resize(row->cells.size() + computed);
            loaded.push_back(std::move(row));
        }
    }
    openWith(std::move(loaded));
}

// A source name that clashes with a remaining field or an earlier source name gets a numeric
// suffix: a second "Total" becomes "Total_1", or "Total_2" if that is taken. An empty name becomes
// "_1". New fields go in front, so data cells come first in each row, matching the layout loadRows
// builds.
void Dataset::resetStructure(const std::vector<FieldDef>& source) {
    std::vector<std::unique_ptr<Field>> fields;
    QHash<QString, int> used;
    for (const auto& field : m_fields)
        used.insert(upperName(field->name()), 0);
    for (const FieldDef& def : source) {
        FieldDef unique = def;
        QString key = upperName(unique.name);
        for (int suffix = 1; key.isEmpty() || used.contains(key); ++suffix) {
            unique.name = def.name + u'_' + QString::number(suffix);
            key = upperName(unique.name);
        }
        used.insert(key, 0);
        auto field = std::unique_ptr<Field>(new Field(*this, unique, FieldKind::Data, {}));
        field->m_persistent = false;
        fields.push_back(std::move(field));
    }
    for (auto& field : m_fields)
        fields.push_back(std::move(field));
    m_fields = std::move(fields);
    rebuildFieldNames();
}

// seq restarts from zero in load order. Index fields and the filter are resolved inside try, so an
// unknown name or a bad expression closes the dataset again and rethrows. The order is built
// before the view because the view filters it.
void Dataset::openWith(std::vector<std::unique_ptr<Row>> rows) {
    m_rows = std::move(rows);
    m_nextSeq = 0;
    for (auto& row : m_rows)
        row->seq = m_nextSeq++;
    m_state = State::Browse;
    try {
        m_indexFields = resolveFieldList(m_indexFieldNames);
        if (!m_filterText.trimmed().isEmpty())
            m_filter = std::make_unique<FilterExpression>(m_filterText, *this);
    } catch (...) {
        close();
        throw;
    }
    rebuildOrder();
    rebuildView();
    changed();
    first();
}

// Current row and field values ---------------------------------------------------------------

void Dataset::checkActive() const {
    if (!active())
        closedDataset();
}

// Leaving edit or insert mode commits the buffer. post throws if a required field is null, which
// also stops the navigation that called it.
void Dataset::checkBrowseMode() {
    if (m_state == State::Edit || m_state == State::Insert)
        post();
}

// Edit and insert read the buffer, CalcFields reads the row being calculated, and browse reads the
// view row at the position.
const Dataset::Row* Dataset::currentRow() const {
    switch (m_state) {
    case State::Edit:
    case State::Insert:
        return m_buffer.get();
    case State::CalcFields:
        return m_calcRow;
    case State::Browse:
        return m_position >= 0 ? m_view[std::size_t(m_position)] : nullptr;
    case State::Inactive:
        break;
    }
    return nullptr;
}

// Calculated and lookup fields are filled on first read. The exception is while onCalcFields runs:
// that row is being filled, and calculating it again would recurse.
const Cell& Dataset::cellOf(const Field& field) const {
    const Row* row = currentRow();
    if (!row)
        return kNullCell;
    if (field.kind() != FieldKind::Data && m_state != State::CalcFields)
        ensureCalculated(*row);
    return row->cells[std::size_t(field.index())];
}

// During CalcFields only computed fields may be written; in edit or insert only data fields may.
// The error helpers never return, so no case falls into the next. A write clears the
// calculated-row cache because computed values may depend on the buffer.
void Dataset::setCell(const Field& field, Cell value) {
    switch (m_state) {
    case State::Inactive:
        closedDataset();
    case State::CalcFields:
        if (field.kind() == FieldKind::Data)
            notEditing();
        m_calcRow->cells[std::size_t(field.index())] = std::move(value);
        return;
    case State::Browse:
        notEditing();
    case State::Edit:
    case State::Insert:
        if (field.kind() != FieldKind::Data)
            throw data::dataAccessError(QStringLiteral("Field '") + field.name() +
                                        QStringLiteral("' cannot be modified"));
        m_buffer->cells[std::size_t(field.index())] = std::move(value);
        m_calculatedRow = nullptr;
        return;
    }
}

int Dataset::recordCount() const {
    return int(m_view.size());
}

// Zero while inserting, since the new row is not yet in the view, and also when the view is empty.
int Dataset::recNo() const {
    if (m_state == State::Insert || m_position < 0)
        return 0;
    return m_position + 1;
}

// A pending edit is posted first. A number outside 1..recordCount is ignored without error.
void Dataset::setRecNo(int recNo) {
    checkActive();
    checkBrowseMode();
    if (recNo < 1 || recNo > recordCount())
        return;
    m_position = recNo - 1;
    m_bof = m_eof = false;
}

// Navigation ---------------------------------------------------------------------------------

void Dataset::first() {
    // bof is set even when rows exist. eof is set only when the view is empty, in which case the
    // position is -1.
    checkActive();
    checkBrowseMode();
    m_position = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
}

void Dataset::last() {
    checkActive();
    checkBrowseMode();
    // On an empty view the position becomes -1 and both flags are set.
    m_position = int(m_view.size()) - 1;
    m_eof = true;
    m_bof = m_view.empty();
}

void Dataset::next() {
    checkActive();
    checkBrowseMode();
    // At the last row eof is set without moving.
    if (m_position + 1 < recordCount()) {
        ++m_position;
        m_bof = m_eof = false;
    } else {
        m_eof = true;
    }
}

void Dataset::prior() {
    checkActive();
    checkBrowseMode();
    // At the first row bof is set without moving.
    if (m_position > 0) {
        --m_position;
        m_bof = m_eof = false;
    } else {
        m_bof = true;
    }
}

// Editing ------------------------------------------------------------------------------------

void Dataset::append() {
    checkActive();
    checkBrowseMode();
    // The new row lives only in m_buffer, with null cells, until post adds it. Any pending edit is
    // posted before.
    m_buffer = std::make_unique<Row>();
    m_buffer->cells.resize(m_fields.size());
    m_state = State::Insert;
    m_calculatedRow = nullptr;
}

void Dataset::edit() {
    checkActive();
    // Does nothing when already editing, and starts an insert instead when the view is empty. The
    // buffer copies the current row, seq included, and m_editing keeps the stored row to write
    // back to.
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    if (m_view.empty()) {
        append();
        return;
    }
    m_editing = m_view[std::size_t(m_position)];
    m_buffer = std::make_unique<Row>(*m_editing);
    m_state = State::Edit;
    m_calculatedRow = nullptr;
}

void Dataset::post() {
    if (m_state != State::Edit && m_state != State::Insert)
        notEditing();
    // Required is checked only on data fields.
    for (const auto& field : m_fields) {
        if (field->kind() == FieldKind::Data && field->def().required &&
            isNull(m_buffer->cells[std::size_t(field->index())]))
            throw data::dataAccessError(QStringLiteral("Field '") + field->name() +
                                        QStringLiteral("' must have a value"));
    }
    Row* row = nullptr;
    // An inserted row takes the next seq, so it sorts after rows with equal keys. An edited row is
    // taken out of order and view before its cells change, because placeRow's binary search needs
    // both still sorted by the old values.
    if (m_state == State::Insert) {
        m_buffer->seq = m_nextSeq++;
        m_rows.push_back(std::move(m_buffer));
        row = m_rows.back().get();
    } else {
        row = m_editing;
        unplaceRow(row);
        row->cells = std::move(m_buffer->cells);
        m_buffer.reset();
    }
    m_editing = nullptr;
    m_state = State::Browse;
    placeRow(row);
    // changed invalidates caches built on the old values. If the filter hides the posted row, the
    // old position is kept, clamped to the view.
    changed();
    moveTo(row, m_position);
}

void Dataset::cancel() {
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    m_buffer.reset();
    m_editing = nullptr;
    m_state = State::Browse;
    m_calculatedRow = nullptr;
}

void Dataset::deleteRecord() {
    checkActive();
    // In insert mode only the unsaved buffer is discarded. Otherwise a pending edit is cancelled,
    // not posted, and the current view row is removed from order, view and storage.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    cancel();
    if (m_view.empty())
        throw data::dataAccessError(
            QStringLiteral("Cannot perform this operation on an empty dataset"));
    const Row* row = m_view[std::size_t(m_position)];
    unplaceRow(row);
    m_rows.erase(std::find_if(m_rows.begin(), m_rows.end(),
                              [row](const auto& stored) { return stored.get() == row; }));
    changed();
    // The position is kept but clamped, so deleting the last row moves to the new last.
    m_position = std::min(m_position, recordCount() - 1);
    m_bof = m_eof = m_view.empty();
}

void Dataset::emptyDataSet() {
    // Fields, index and filter are kept; only the rows go.
    checkActive();
    cancel();
    m_rows.clear();
    m_order.clear();
    m_view.clear();
    m_position = -1;
    m_bof = m_eof = true;
    changed();
}

void Dataset::moveTo(const Row* row, int fallbackPosition) {
    // The fallback applies when row is null or filtered out. It is clamped to the view, or -1 when
    // the view is empty. The flags are set only for an empty view.
    const auto it = std::find(m_view.begin(), m_view.end(), row);
    if (it != m_view.end())
        m_position = int(it - m_view.begin());
    else
        m_position = std::clamp(fallbackPosition, m_view.empty() ? -1 : 0, recordCount() - 1);
    m_bof = m_eof = m_view.empty();
}

void Dataset::changed() {
    // The version bump invalidates this dataset's key indexes and the lookup stamps of datasets
    // that look up into it.
    ++m_version;
    m_calculatedRow = nullptr;
}

// Index and filter ---------------------------------------------------------------------------

void Dataset::setIndexFieldNames(const QString& fieldNames) {
    // While closed, the names are only stored for openWith. The list is resolved before anything
    // changes, so an unknown name leaves the dataset as it was. The current row stays current
    // after re-sorting.
    if (!active()) {
        m_indexFieldNames = fieldNames;
        return;
    }
    std::vector<int> indexes = resolveFieldList(fieldNames);
    checkBrowseMode();
    const Row* current = currentRow();
    m_indexFieldNames = fieldNames;
    m_indexFields = std::move(indexes);
    rebuildOrder();
    rebuildView();
    changed();
    moveTo(current, 0);
}

void Dataset::setFilter(const QString& expression) {
    if (!active()) {
        m_filterText = expression;
        return;
    }
    std::unique_ptr<FilterExpression> filter;
    // The expression is parsed before anything is posted or replaced, so a bad filter keeps the
    // old one. A new filter always returns to the first row.
    if (!expression.trimmed().isEmpty())
        filter = std::make_unique<FilterExpression>(expression, *this);
    checkBrowseMode();
    m_filterText = expression;
    m_filter = std::move(filter);
    rebuildView();
    changed();
    first();
}

// Compares the index fields in turn and falls back to seq, so no two rows compare equal and rows
// with equal keys keep insertion order. Incremental placement relies on this total order.
bool Dataset::rowLess(const Row* a, const Row* b) const {
    for (const int index : m_indexFields) {
        const int c = compareCells(a->cells[std::size_t(index)], b->cells[std::size_t(index)]);
        if (c != 0)
            return c < 0;
    }
    return a->seq < b->seq;
}

void Dataset::rebuildOrder() {
    m_order.clear();
    m_order.reserve(m_rows.size());
    for (const auto& row : m_rows)
        m_order.push_back(row.get());
    // Without index fields the order is storage order. Computed key fields are calculated for
    // every row first, because rowLess reads cells directly.
    if (m_indexFields.empty())
        return;
    const bool computed = std::any_of(m_indexFields.begin(), m_indexFields.end(), [&](int i) {
        return m_fields[std::size_t(i)]->kind() != FieldKind::Data;
    });
    if (computed) {
        for (Row* row : m_order)
            calculate(*row);
    }
    std::sort(m_order.begin(), m_order.end(),
              [this](const Row* a, const Row* b) { return rowLess(a, b); });
}

bool Dataset::passesFilter(const Row& row) const {
    if (!m_filter)
        return true;
    // Rows are calculated only when the filter reads computed fields.
    if (m_filter->readsComputedFields())
        calculate(const_cast<Row&>(row));
    return m_filter->matches(row.cells);
}

void Dataset::rebuildView() {
    if (!m_filter) {
        m_view = m_order;
        return;
    }
    m_view.clear();
    for (Row* row : m_order) {
        if (passesFilter(*row))
            m_view.push_back(row);
    }
}

void Dataset::placeRow(Row* row) {
    // With computed fields and an index, the row is calculated first so its key cells are current.
    // upper_bound keeps m_order and its subsequence m_view sorted. A new row has the highest seq,
    // so it lands after its equals.
    if (hasComputedFields() && !m_indexFields.empty())
        calculate(*row);
    const auto less = [this](const Row* a, const Row* b) {
        return rowLess(a, b);
    };
    m_order.insert(std::upper_bound(m_order.begin(), m_order.end(), row, less), row);
    if (passesFilter(*row))
        m_view.insert(std::upper_bound(m_view.begin(), m_view.end(), row, less), row);
}

void Dataset::unplaceRow(const Row* row) {
    // Linear scans; the row itself stays in m_rows.
    m_order.erase(std::remove(m_order.begin(), m_order.end(), row), m_order.end());
    m_view.erase(std::remove(m_view.begin(), m_view.end(), row), m_view.end());
}

// Calculated and lookup fields ---------------------------------------------------------------

bool Dataset::hasComputedFields() const {
    return std::any_of(m_fields.begin(), m_fields.end(),
                       [](const auto& field) { return field->kind() != FieldKind::Data; });
}

void Dataset::calculate(Row& row) const {
    if (!hasComputedFields())
        return;
    auto* self = const_cast<Dataset*>(this);
    // Lookup cells are refilled from their datasets and calculated cells reset to null.
    // onCalcFields then runs with state CalcFields and m_calcRow on this row, so the handler's
    // reads and writes go to it.
    for (const auto& field : m_fields) {
        const std::size_t i = std::size_t(field->index());
        if (field->kind() == FieldKind::Lookup)
            row.cells[i] = lookupValue(*field, row);
        else if (field->kind() == FieldKind::Calculated)
            row.cells[i] = Cell();
    }
    if (!onCalcFields)
        return;
    // The previous state and row are saved and restored, both on return and on an exception, which
    // also covers nested calculations.
    const State savedState = m_state;
    Row* savedRow = m_calcRow;
    self->m_state = State::CalcFields;
    m_calcRow = &row;
    try {
        onCalcFields(*self);
    } catch (...) {
        self->m_state = savedState;
        m_calcRow = savedRow;
        throw;
    }
    self->m_state = savedState;
    m_calcRow = savedRow;
}

// Sums the versions of the lookup datasets. Versions only grow, so a change in any of them changes
// the sum.
std::uint64_t Dataset::lookupStamp() const {
    std::uint64_t stamp = 0;
    for (const auto& field : m_fields) {
        if (field->kind() == FieldKind::Lookup && field->lookup().dataset)
            stamp += field->lookup().dataset->m_version;
    }
    return stamp;
}

void Dataset::ensureCalculated(const Row& row) const {
    const std::uint64_t stamp = lookupStamp();
    // Caches a single row. Reading the same row again recalculates only after a lookup dataset
    // changed, while changed, edit, append, cancel and setCell clear the cached pointer.
    if (m_calculatedRow == &row && m_calculatedStamp == stamp)
        return;
    calculate(const_cast<Row&>(row));
    m_calculatedRow = &row;
    m_calculatedStamp = stamp;
}

Cell Dataset::lookupValue(const Field& field, const Row& row) const {
    const LookupDef& def = field.lookup();
    if (!def.dataset || !def.dataset->active())
        return Cell();
    // Key parts are joined with a 0x1F separator. A null part, an absent or closed lookup dataset,
    // or no match gives null. keyText lets an integer key find a Money or double key of equal
    // value, and the result is converted to this field's type.
    QString key;
    const std::vector<int> keyFields = resolveFieldList(def.keyFields);
    for (std::size_t i = 0; i < keyFields.size(); ++i) {
        const QString part = keyText(row.cells[std::size_t(keyFields[i])]);
        if (part.isNull())
            return Cell();
        if (i > 0)
            key += QChar(0x1F);
        key += part;
    }
    const Row* match = def.dataset->findByKey(def.lookupKeyFields, key);
    if (!match)
        return Cell();
    const int result = def.dataset->fieldByName(def.resultField).index();
    return convertCell(def.dataset->computedCell(*match, result), field.type(), field.name());
}

const Dataset::Row* Dataset::findByKey(const QString& keyFields, const QString& key) const {
    // One index is kept per upper-cased key field list and rebuilt when this dataset's version has
    // moved. Only view rows are indexed, so filtered-out rows are never found. Rows with a null
    // key part are skipped, and for duplicate keys the first row in view order wins.
    std::unique_ptr<KeyIndex>& index = m_keyIndexes[upperName(keyFields)];
    if (!index || index->version != m_version) {
        const std::vector<int> fields = resolveFieldList(keyFields);
        index = std::make_unique<KeyIndex>();
        index->version = m_version;
        index->rows.reserve(qsizetype(m_view.size()));
        for (const Row* row : m_view) {
            QString rowKey;
            bool hasNull = false;
            for (std::size_t i = 0; i < fields.size() && !hasNull; ++i) {
                const QString part = keyText(computedCell(*row, fields[i]));
                hasNull = part.isNull();
                if (i > 0)
                    rowKey += QChar(0x1F);
                rowKey += part;
            }
            if (!hasNull && !index->rows.contains(rowKey))
                index->rows.insert(rowKey, row);
        }
    }
    return index->rows.value(key, nullptr);
}

const Cell& Dataset::computedCell(const Row& row, int fieldIndex) const {
    // Computed fields recalculate the whole row on each call, bypassing the one-row cache.
    if (m_fields[std::size_t(fieldIndex)]->kind() != FieldKind::Data)
        calculate(const_cast<Row&>(row));
    return row.cells[std::size_t(fieldIndex)];
}

// Locate -------------------------------------------------------------------------------------

bool Dataset::locate(const QString& keyFields, const QVariantList& values, LocateOptions options) {
    checkActive();
    checkBrowseMode();
    const std::vector<int> fields = resolveFieldList(keyFields);
    if (fields.empty() || std::size_t(values.size()) != fields.size())
        throw data::dataAccessError(
            m_name + QStringLiteral(": localizar pede um valor para cada campo (\"") + keyFields +
            QStringLiteral("\")"));
    // The values are converted to each field's type first, so an unconvertible value throws. Text
    // fields honour the case-insensitive and prefix options. Everything else, including text
    // without options, must compare equal through compareCells.
    std::vector<Cell> wanted;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field& field = *m_fields[std::size_t(fields[i])];
        wanted.push_back(cellFromVariant(values[qsizetype(i)], field.type(), field.name()));
    }
    const auto matches = [&](const Row& row) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const Cell& have = computedCell(row, fields[i]);
            const auto* haveText = std::get_if<QString>(&have);
            const auto* wantText = std::get_if<QString>(&wanted[i]);
            if (haveText && wantText && (options.caseInsensitive || options.partialKey)) {
                const Qt::CaseSensitivity cs =
                    options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
                const bool ok = options.partialKey ? haveText->startsWith(*wantText, cs)
                                                   : haveText->compare(*wantText, cs) == 0;
                if (!ok)
                    return false;
            } else if (compareCells(have, wanted[i]) != 0) {
                return false;
            }
        }
        return true;
    };
    // The search starts at the top of the view, and the position is left unchanged when nothing
    // matches.
    for (std::size_t i = 0; i < m_view.size(); ++i) {
        if (matches(*m_view[i])) {
            m_position = int(i);
            m_bof = m_eof = false;
            return true;
        }
    }
    return false;
}

// Packets ------------------------------------------------------------------------------------

void Dataset::loadFromBytes(const QByteArray& packet) {
    readPacket(*this, packet);
}

QByteArray Dataset::saveToBytes() {
    return writePacket(*this);
}

void Dataset::loadFromFile(const QString& path) {
    readPacketFile(*this, path);
}

void Dataset::saveToFile(const QString& path) {
    writePacketFile(*this, path);
}

const std::vector<Cell>& Dataset::storedRow(std::size_t index) const {
    // Indexed by storage order, not by view position.
    return m_rows[index]->cells;
}

// Report row source --------------------------------------------------------------------------

QStringList Dataset::fieldNames() const {
    QStringList names;
    for (const auto& field : m_fields)
        names.push_back(field->name());
    return names;
}

QVariant Dataset::value(const QString& field) const {
    // An unknown field name gives an invalid QVariant instead of throwing.
    const Field* found = findField(field);
    return found ? cellToVariant(cellOf(*found)) : QVariant();
}

} // namespace qarvel::dataset
