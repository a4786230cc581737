#pragma once

#include "dataset/Cell.h"
#include "dataset/Field.h"
#include "dataset/FieldType.h"
#include "report/source/DataSource.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace qarvel::dataset {

class FilterExpression;

struct LocateOptions {
    bool caseInsensitive = false;
    // Texts match when the field starts with the value given.
    bool partialKey = false;
};

// An in-memory table: typed fields, rows, a current row, editing, calculated and lookup fields,
// an index (sort order) and a filter, read and written as XML data packets. It is also the row
// source the report engine reads.
//
// Fields declared with addField, addCalculatedField and addLookupField before opening are
// persistent: they stay when the dataset is closed, and loading maps the source's columns onto
// the data fields by name. Without declared data fields, loading creates the data fields from
// the source (and so does createDataSet with definitions); those go away at close.
//
// Errors are data::AppError with the texts the application error handler recognises.
class Dataset : public report::DataSource {
public:
    enum class State { Inactive, Browse, Edit, Insert, CalcFields };

    explicit Dataset(QString name = QString());
    ~Dataset() override;
    Dataset(const Dataset&) = delete;
    Dataset& operator=(const Dataset&) = delete;

    const QString& name() const { return m_name; }

    // Structure; only while closed.
    Field& addField(const FieldDef& def);
    Field& addCalculatedField(const FieldDef& def);
    Field& addLookupField(const FieldDef& def, const LookupDef& lookup);

    // Fills the calculated fields of one row; called whenever a row becomes current and for
    // rows an index, filter or lookup needs. It sets the calculated fields and reads the others.
    std::function<void(Dataset&)> onCalcFields;

    // Opens empty with the declared fields.
    void createDataSet();
    // Opens empty with data fields made from `defs` (replacing undeclared ones).
    void createDataSet(const std::vector<FieldDef>& defs);
    // Drops rows and pending changes, and the data fields that were not declared.
    void close();
    bool active() const { return m_state != State::Inactive; }
    State state() const { return m_state; }

    int fieldCount() const { return int(m_fields.size()); }
    Field& field(int index) { return *m_fields[std::size_t(index)]; }
    const Field& field(int index) const { return *m_fields[std::size_t(index)]; }
    // Case-insensitive; throws "<dataset>: Field '<NAME>' not found".
    Field& fieldByName(const QString& name);
    const Field& fieldByName(const QString& name) const;
    Field* findField(const QString& name);
    const Field* findField(const QString& name) const;
    // The data fields' definitions, in order.
    std::vector<FieldDef> dataFieldDefs() const;

    // Navigation over the visible rows (index order, filter applied). Moving while a row is
    // being edited posts it first.
    void first() override;
    void next() override;
    void prior();
    void last();
    bool eof() const override { return m_eof; }
    bool bof() const { return m_bof; }
    int recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }
    // 1-based position of the current row among the visible ones; 0 without a current row.
    int recNo() const;
    void setRecNo(int recNo);

    // Editing.
    void append();
    void edit();
    void post();
    void cancel();
    void deleteRecord();
    void emptyDataSet();
    // Posts a row being edited or inserted.
    void checkBrowseMode();

    // Field names joined by ';', ascending; rows with equal keys keep their stored order.
    // An empty text returns to the stored order.
    void setIndexFieldNames(const QString& fieldNames);
    const QString& indexFieldNames() const { return m_indexFieldNames; }
    // An expression such as "ANO = 2023 AND MES = 3"; an empty text removes the filter. Index
    // and filter are kept when the dataset is closed and reopened.
    void setFilter(const QString& expression);
    const QString& filter() const { return m_filterText; }

    // Moves to the first visible row whose fields (names joined by ';') equal `values`;
    // false, without moving, when none does.
    bool locate(const QString& keyFields, const QVariantList& values,
                LocateOptions options = LocateOptions());

    // Client-dataset XML data packets.
    void loadFromBytes(const QByteArray& packet);
    QByteArray saveToBytes();
    void loadFromFile(const QString& path);
    // Written to a temporary file and renamed into place.
    void saveToFile(const QString& path);

    // Replaces the rows with `rows`, whose cells follow `source` (see the class comment).
    void loadRows(const std::vector<FieldDef>& source, std::vector<std::vector<Cell>> rows);
    // Every stored row, filter and index aside, in stored order.
    std::size_t storedRowCount() const { return m_rows.size(); }
    const std::vector<Cell>& storedRow(std::size_t index) const;

    // Report row source.
    QStringList fieldNames() const override;
    int rowCount() const override { return recordCount(); }
    QVariant value(const QString& field) const override;

private:
    friend class Field;
    struct Row;
    struct KeyIndex;

    Field& addFieldOfKind(const FieldDef& def, FieldKind kind, const LookupDef& lookup);
    void rebuildFieldNames();
    void openWith(std::vector<std::unique_ptr<Row>> rows);
    void resetStructure(const std::vector<FieldDef>& source);
    std::vector<int> mapSource(const std::vector<FieldDef>& source) const;
    std::vector<int> resolveFieldList(const QString& names) const;

    void checkActive() const;
    [[noreturn]] void fieldNotFound(const QString& name) const;

    // Values seen by Field.
    const Cell& cellOf(const Field& field) const;
    void setCell(const Field& field, Cell value);
    const Row* currentRow() const;

    // Calculated and lookup fields.
    bool hasComputedFields() const;
    void calculate(Row& row) const;
    void ensureCalculated(const Row& row) const;
    std::uint64_t lookupStamp() const;
    Cell lookupValue(const Field& field, const Row& row) const;
    const Row* findByKey(const QString& keyFields, const QString& key) const;
    const Cell& computedCell(const Row& row, int fieldIndex) const;

    // Order and visibility.
    void rebuildOrder();
    void rebuildView();
    bool rowLess(const Row* a, const Row* b) const;
    bool passesFilter(const Row& row) const;
    void placeRow(Row* row);
    void unplaceRow(const Row* row);
    void moveTo(const Row* row, int fallbackPosition);
    void changed();

    QString m_name;
    std::vector<std::unique_ptr<Field>> m_fields;
    QHash<QString, int> m_fieldByName; // upper-cased names

    std::vector<std::unique_ptr<Row>> m_rows; // stored order
    std::vector<Row*> m_order;                // index order
    std::vector<Row*> m_view;                 // index order, filtered
    std::uint64_t m_nextSeq = 0;

    State m_state = State::Inactive;
    int m_position = -1;
    bool m_bof = true;
    bool m_eof = true;
    std::unique_ptr<Row> m_buffer; // the row being edited or inserted
    Row* m_editing = nullptr;      // the stored row behind m_buffer in Edit

    QString m_indexFieldNames;
    std::vector<int> m_indexFields;
    QString m_filterText;
    std::unique_ptr<FilterExpression> m_filter;

    // Calculation of the current row, redone when it or a lookup source changes.
    mutable Row* m_calcRow = nullptr;
    mutable State m_stateBeforeCalc = State::Inactive;
    mutable const Row* m_calculatedRow = nullptr;
    mutable std::uint64_t m_calculatedStamp = 0;

    // Bumped on every change of rows, order or filter; lookups into this dataset cache by it.
    std::uint64_t m_version = 1;
    mutable std::map<QString, std::unique_ptr<KeyIndex>> m_keyIndexes;
};

} // namespace qarvel::dataset
