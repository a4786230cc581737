#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>
#include <vector>

namespace qarvel::dataset {
class Dataset;
}

namespace qarvel::annexes {

// One column of a grid over a dataset: the field, its title and the edit mask it is typed
// through (Qt's mask syntax; empty for none).
struct GridColumn {
    QString field;
    QString caption;
    QString editMask;
};

// The rows a dataset shows (its index and filter applied) as a table. What the grid shows is
// read when reload() runs; an edit is written through the dataset at once (edit, set, post).
class DatasetTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    DatasetTableModel(dataset::Dataset& dataset, std::vector<GridColumn> columns,
                      QObject* parent = nullptr);

    dataset::Dataset& dataset() { return m_dataset; }
    const GridColumn& column(int index) const { return m_columns[std::size_t(index)]; }
    void setEditable(bool editable);
    bool editable() const { return m_editable; }
    // Odd records on the first colour, even ones on the second (invalid: the window's).
    void setRowColours(const QColor& odd, const QColor& even);

    // Reads the dataset's rows again.
    void reload();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Told the message of a value its field refuses (a date that does not exist, say).
    std::function<void(const QString&)> onRefused;

signals:
    // An edited row moved to another position of the dataset's order.
    void rowMoved(int row);

private:
    QVariantList readRow() const;

    dataset::Dataset& m_dataset;
    std::vector<GridColumn> m_columns;
    std::vector<QVariantList> m_rows;
    bool m_editable = false;
    QColor m_odd;
    QColor m_even;
};

// Types a cell through its column's edit mask.
class MaskedDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
};

// A grid over a dataset model: the selected cell on `selected`, black text, the dataset's
// current row following the grid's, and a click on a title sorting by that column.
class DatasetGrid : public QTableView {
    Q_OBJECT
public:
    explicit DatasetGrid(const QColor& selected, QWidget* parent = nullptr);

    // The grid shows `model`, which it does not own.
    void setDatasetModel(DatasetTableModel* model);
    DatasetTableModel* datasetModel() const { return m_model; }
    // Makes the dataset's current row the grid's and returns whether there is one.
    bool syncCurrentRow();
    // Reads the dataset again and selects its current row.
    void refresh();
    // Whether a cell's editor is open.
    bool typing() const { return state() == QAbstractItemView::EditingState; }
    // Puts what is being typed into the dataset now, before the rows are used: Enter commits
    // through a queued call, and a click elsewhere through a focus change that a window
    // without focus never gets.
    void commitTyping();

private:
    void sortBy(int column);

    DatasetTableModel* m_model = nullptr;
};

} // namespace qarvel::annexes
