/*
 * Shows a dataset in a Qt table view and writes cell edits back into it. DatasetTableModel copies
 * each record's display text into m_rows when reload() walks the dataset, and data() serves only
 * that copy, so the grid changes only after reload() or a successful setData(). setData() moves
 * the dataset to the edited record, converts the text by field type and posts it, cancelling on an
 * AppError. MaskedDelegate gives the line editor the column's mask and the field's length.
 * DatasetGrid keeps the dataset's current record in step with the selected cell and sorts by a
 * clicked column title.
 */
#include "annexes/windows/DatasetGrid.h"

#include "data/error/Errors.h"
#include "dataset/Dataset.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>

#include <algorithm>

namespace qarvel::annexes {

namespace {

// Numbers are shown in Brazilian Portuguese form and parsed that way first, so 1234.5 displays as
// "1.234,50".
const QLocale kBrazil(QLocale::Portuguese, QLocale::Brazil);

// A masked date with nothing typed reads as no date.
bool blankDate(const QString& text) {
    // The mask's literals and blanks still fill the text, so only the absence of any digit marks
    // it empty; "  /  /    " is blank.
    for (const QChar c : text) {
        if (c.isDigit())
            return false;
    }
    return true;
}

// A null field shows as empty text. Dates read day/month/year, and floats and currency are rounded
// to two decimals. Any other type shows the field's own string.
QString displayText(const dataset::Field& field) {
    if (field.isNull())
        return QString();
    switch (field.type()) {
    case dataset::FieldType::Date:
        return field.asDate().toString(QStringLiteral("dd/MM/yyyy"));
    case dataset::FieldType::DateTime:
        return field.asDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    case dataset::FieldType::Float:
        return kBrazil.toString(field.asFloat(), 'f', 2);
    case dataset::FieldType::Currency:
        return kBrazil.toString(field.asMoney().toDouble(), 'f', 2);
    default:
        return field.asString();
    }
}

bool isNumber(dataset::FieldType type) {
    return dataset::isNumericType(type);
}

} // namespace

DatasetTableModel::DatasetTableModel(dataset::Dataset& dataset, std::vector<GridColumn> columns,
                                     QObject* parent)
    : QAbstractTableModel(parent), m_dataset(dataset), m_columns(std::move(columns)) {}

void DatasetTableModel::setEditable(bool editable) {
    m_editable = editable;
    // With no rows there is no valid range to signal; otherwise every cell is reported changed so
    // the views update.
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void DatasetTableModel::setRowColours(const QColor& odd, const QColor& even) {
    // Nothing is emitted here: the colours show when the view next paints its cells.
    m_odd = odd;
    m_even = even;
}

QVariantList DatasetTableModel::readRow() const {
    QVariantList values;
    // Values follow m_columns, so a list's position is the view's column number.
    for (const GridColumn& column : m_columns)
        values << displayText(m_dataset.fieldByName(column.field));
    return values;
}

void DatasetTableModel::reload() {
    beginResetModel();
    m_rows.clear();
    if (m_dataset.active()) {
        // Walking the rows moves the dataset's current record, so it is put back afterwards. recNo
        // counts from 1, and a value of 0 or less means no current record, so the first one is
        // used instead.
        const int current = m_dataset.recNo();
        for (m_dataset.first(); !m_dataset.eof(); m_dataset.next())
            m_rows.push_back(readRow());
        if (current > 0)
            m_dataset.setRecNo(current);
        else
            m_dataset.first();
    }
    endResetModel();
}

int DatasetTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DatasetTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DatasetTableModel::data(const QModelIndex& index, int role) const {
    // Guards an index from before the last reset, past the end of the copy.
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_rows[std::size_t(index.row())].value(index.column());
    case Qt::BackgroundRole: {
        // Record numbers count from 1: the first row is odd.
        const QColor& colour = index.row() % 2 == 0 ? m_odd : m_even;
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    case Qt::ForegroundRole:
        return QColor(Qt::black);
    case Qt::TextAlignmentRole: {
        // Numeric fields align right; any other or unknown field aligns left.
        const dataset::Field* field = m_dataset.findField(column(index.column()).field);
        return field && isNumber(field->type()) ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                                                : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
    }
    default:
        return QVariant();
    }
}

QVariant DatasetTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    return column(section).caption;
}

Qt::ItemFlags DatasetTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (m_editable && index.isValid())
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DatasetTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !m_editable)
        return false;
    const QString text = value.toString();
    // Model rows are the dataset's records in the same order, so row r is record r + 1; the third
    // row (r = 2) is record 3.
    m_dataset.setRecNo(index.row() + 1);
    dataset::Field& field = m_dataset.fieldByName(column(index.column()).field);
    // An AppError from edit, conversion or post cancels the edit, which leaves the stored value
    // and the cached row as they were. Its message goes to onRefused, and false keeps the grid on
    // the old text.
    try {
        m_dataset.edit();
        switch (field.type()) {
        case dataset::FieldType::Date:
        case dataset::FieldType::DateTime: {
            // A date or date-time typed with no digits clears the field instead of failing to
            // parse.
            if (blankDate(text)) {
                field.clear();
                break;
            }
            const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
            if (!date.isValid())
                throw data::conversionError(QStringLiteral("Data inválida, favor redigitá-la."));
            field.setAsDate(date);
            break;
        }
        case dataset::FieldType::Float:
        case dataset::FieldType::Currency: {
            if (text.trimmed().isEmpty()) {
                field.clear();
                break;
            }
            bool ok = false;
            // Text the Brazilian form rejects is parsed again in the C locale before it is
            // refused.
            double number = kBrazil.toDouble(text.trimmed(), &ok);
            if (!ok)
                number = QLocale::c().toDouble(text.trimmed(), &ok);
            if (!ok)
                throw data::conversionError(QStringLiteral("Número inválido favor redigitá-lo!"));
            field.setAsFloat(number);
            break;
        }
        default:
            // Only a fully empty text clears the field; spaces are stored as typed.
            if (text.isEmpty())
                field.clear();
            else
                field.setAsString(text);
        }
        m_dataset.post();
    } catch (const data::AppError& error) {
        m_dataset.cancel();
        if (onRefused)
            onRefused(error.text());
        return false;
    }
    // Posting may move the record within the dataset's index order. If it moved, the whole copy is
    // read again and rowMoved lets the grid follow it. For example, editing row 0 so that it now
    // sorts last gives recNo equal to recordCount.
    const int row = m_dataset.recNo() - 1;
    if (row != index.row()) {
        reload();
        emit rowMoved(row);
        return true;
    }
    // The record stayed in place, so only its cached row is read again.
    m_rows[std::size_t(row)] = readRow();
    emit dataChanged(this->index(row, 0), this->index(row, columnCount() - 1));
    return true;
}

QWidget* MaskedDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // Only a line editor over a DatasetTableModel gets the mask and length; any other editor is
    // returned as the base delegate made it.
    const auto* model = qobject_cast<const DatasetTableModel*>(index.model());
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (model && line) {
        const GridColumn& column = model->column(index.column());
        if (!column.editMask.isEmpty())
            line->setInputMask(column.editMask);
        const dataset::Field* field =
            const_cast<DatasetTableModel*>(model)->dataset().findField(column.field);
        // The length limit applies only to string fields with a positive size.
        if (field && field->type() == dataset::FieldType::String && field->size() > 0)
            line->setMaxLength(field->size());
    }
    return editor;
}

// One cell is selected at a time, double-click, the edit key or any typed key opens its editor,
// and a click on a column title sorts.
DatasetGrid::DatasetGrid(const QColor& selected, QWidget* parent) : QTableView(parent) {
    setItemDelegate(new MaskedDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    QPalette colours = palette();
    colours.setColor(QPalette::Highlight, selected);
    colours.setColor(QPalette::HighlightedText, Qt::black);
    setPalette(colours);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    // Rows are the font's height plus 6 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DatasetGrid::sortBy);
}

void DatasetGrid::setDatasetModel(DatasetTableModel* model) {
    m_model = model;
    setModel(model);
    // Keeps the cursor on an edited record after it moves, in the current column, or the first
    // column when no cell is current.
    connect(model, &DatasetTableModel::rowMoved, this, [this](int row) {
        setCurrentIndex(m_model->index(row, std::max(0, currentIndex().column())));
    });
}

bool DatasetGrid::syncCurrentRow() {
    if (!m_model)
        return false;
    dataset::Dataset& rows = m_model->dataset();
    if (!rows.active() || rows.isEmpty())
        return false;
    // With no valid cell, row 0 is used. The row is capped at the last record, so a selection past
    // the end maps to the last record.
    const int row = currentIndex().isValid() ? currentIndex().row() : 0;
    rows.setRecNo(std::min(row, rows.recordCount() - 1) + 1);
    return true;
}

void DatasetGrid::refresh() {
    if (!m_model)
        return;
    // The column is read before reload(), because resetting the model clears the view's current
    // index.
    const int column = std::max(0, currentIndex().column());
    m_model->reload();
    dataset::Dataset& rows = m_model->dataset();
    if (rows.active() && !rows.isEmpty())
        setCurrentIndex(m_model->index(rows.recNo() - 1, column));
}

void DatasetGrid::commitTyping() {
    // Queued calls to the delegate are delivered first, so a commit that Enter already queued
    // takes effect before the editing check.
    QCoreApplication::sendPostedEvents(itemDelegate(), QEvent::MetaCall);
    if (!typing())
        return;
    // The editor's text is written to the model before the editor is closed.
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void DatasetGrid::sortBy(int column) {
    // A title click does nothing while a cell is open for editing.
    if (!m_model || state() == QAbstractItemView::EditingState)
        return;
    dataset::Dataset& rows = m_model->dataset();
    if (!rows.active())
        return;
    // The dataset is moved to the selected record first, so refresh() reselects that record at its
    // sorted position.
    syncCurrentRow();
    rows.setIndexFieldNames(m_model->column(column).field);
    refresh();
}

} // namespace qarvel::annexes
