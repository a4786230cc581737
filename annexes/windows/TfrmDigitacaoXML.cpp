/*
 * Builds the typed-data entry dialog: a DatasetGrid bound to a DatasetTableModel over the
 * register's dsXML dataset, plus a load button and a close button. AbrirXML opens the register and
 * builds the model only on its first call, from the annex's field definitions; later calls just
 * refresh the grid. Keys on the grid pass through eventFilter, which turns Insert, or Down on the
 * last row, into an appended and posted row, and Ctrl+Delete into a confirmed deletion. Work that
 * can throw runs through m_errors, and done() writes the rows through FecharXML before the dialog
 * may close.
 */
#include "annexes/windows/TfrmDigitacaoXML.h"

#include "data/Interaction.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qarvel::annexes {

namespace {

const QColor kOddRows(239, 239, 230);
const QColor kEvenRows(247, 247, 239);
const QColor kSelectedCell(247, 222, 156);

} // namespace

TfrmDigitacaoXML::TfrmDigitacaoXML(data::Tdm& dm, data::Interaction& ui,
                                   std::function<void(std::exception_ptr)> reportError,
                                   QWidget* parent)
    : QDialog(parent), m_ui(ui), m_errors(std::move(reportError)), m_register(dm) {
    setObjectName(QStringLiteral("frmDigitacaoXML"));
    setWindowTitle(QStringLiteral("   Informações (QARVEL)"));
    resize(1100, 560);
    GridXML = new DatasetGrid(kSelectedCell, this);
    GridXML->setObjectName(QStringLiteral("GridXML"));
    // The dialog filters the grid's events so eventFilter sees each key before the grid acts on
    // it.
    GridXML->installEventFilter(this);
    BtnIni = new QPushButton(QStringLiteral("Carregar Dados"), this);
    BtnIni->setObjectName(QStringLiteral("BtnIni"));
    // With auto-default off, Enter pressed in the grid does not press this button.
    BtnIni->setAutoDefault(false);
    RzBitBtn3 = new QPushButton(QStringLiteral("Fechar"), this);
    RzBitBtn3->setObjectName(QStringLiteral("RzBitBtn3"));
    RzBitBtn3->setAutoDefault(false);
    // Loading can throw, so it runs through m_errors. Closing needs no wrapper because done()
    // wraps the write.
    connect(BtnIni, &QPushButton::clicked, this,
            [this] { m_errors.run([this] { BtnIniClick(); }); });
    connect(RzBitBtn3, &QPushButton::clicked, this, [this] { RzBitBtn3Click(); });

    auto* hint = new QLabel(QStringLiteral("Insert ou seta para baixo na última linha: incluir "
                                           "linha.   Ctrl+Delete: excluir linha."),
                            this);
    hint->setObjectName(QStringLiteral("lblTeclas"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(hint);
    buttons->addStretch();
    buttons->addWidget(BtnIni);
    buttons->addWidget(RzBitBtn3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GridXML, 1);
    layout->addLayout(buttons);
}

// m_model is destroyed before the base class deletes the child grid, so the grid is detached here
// and never keeps a destroyed model.
TfrmDigitacaoXML::~TfrmDigitacaoXML() {
    GridXML->setModel(nullptr);
}

void TfrmDigitacaoXML::AbrirXML() {
    m_register.AbrirXML();
    // The model has one column per field of the annex, in definition order, and every cell can be
    // edited.
    if (!m_model) {
        std::vector<GridColumn> columns;
        for (const dataset::FieldDef& def : TypedData::fields(m_register.annex()))
            columns.push_back(GridColumn{def.name, def.name, QString()});
        m_model = std::make_unique<DatasetTableModel>(m_register.dsXML, std::move(columns));
        m_model->setEditable(true);
        m_model->setRowColours(kOddRows, kEvenRows);
        // An edit the model refuses is shown to the user as a warning instead of being applied.
        m_model->onRefused = [this](const QString& text) {
            m_ui.inform(QStringLiteral("Atenção"), text, data::MessageIcon::Warning);
        };
        GridXML->setDatasetModel(m_model.get());
        // A value typed wider than the column's widest one would show cut.
        connect(m_model.get(), &QAbstractItemModel::dataChanged, GridXML,
                [this](const QModelIndex& from, const QModelIndex& to) {
                    for (int column = from.column(); column <= to.column(); ++column)
                        GridXML->resizeColumnToContents(column);
                });
    }
    // Columns are sized to their contents after each open, so the widest loaded value fits.
    GridXML->refresh();
    GridXML->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
}

void TfrmDigitacaoXML::FecharXML() {
    // A value still being typed in a cell is committed first, so it is part of what FecharXML
    // writes.
    GridXML->commitTyping();
    m_register.FecharXML();
    // The model re-reads the dataset so the grid matches what the register now holds.
    if (m_model)
        m_model->reload();
}

void TfrmDigitacaoXML::BtnIniClick() {
    // The pending edit is committed before CarregarDados replaces the rows with the fresh
    // pre-fill.
    GridXML->commitTyping();
    m_register.CarregarDados();
    GridXML->refresh();
}

void TfrmDigitacaoXML::dsXMLAfterInsert() {
    // The new row is posted before the refresh so the grid shows it as a stored row. recNo()
    // counts from 1, so record 5 is selected as model row 4.
    m_register.appendRow();
    m_register.dsXML.post();
    GridXML->refresh();
    GridXML->setCurrentIndex(m_model->index(m_register.dsXML.recNo() - 1, 0));
}

void TfrmDigitacaoXML::deleteCurrentRow() {
    // If the grid has no current row, nothing is deleted and no question is asked.
    if (!GridXML->syncCurrentRow())
        return;
    // Any answer other than Yes leaves the row in place.
    if (!m_ui.askYesNo(data::question::DeleteRow, QStringLiteral("Confirmação"),
                       QStringLiteral("Excluir a linha selecionada?"), data::MessageIcon::Question,
                       false))
        return;
    m_register.dsXML.deleteRecord();
    GridXML->refresh();
}

void TfrmDigitacaoXML::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    GridXML->setFocus();
}

bool TfrmDigitacaoXML::eventFilter(QObject* watched, QEvent* event) {
    // Keys are left alone while a cell editor is open, so Insert, Down and Delete act on the typed
    // text, and before AbrirXML has built the model.
    if (watched == GridXML && event->type() == QEvent::KeyPress && m_model && !GridXML->typing()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // With 10 rows and row 9 current, lastRow is true and Down appends. In an empty grid the
        // current row is -1 and rowCount is 0, so Down also appends.
        const bool lastRow = GridXML->currentIndex().row() == m_model->rowCount() - 1;
        if (key->key() == Qt::Key_Insert ||
            (key->key() == Qt::Key_Down && (lastRow || m_model->rowCount() == 0))) {
            m_errors.run([this] { dsXMLAfterInsert(); });
            // The key is consumed so the grid does not also move its cursor.
            return true;
        }
        if (key->key() == Qt::Key_Delete && key->modifiers().testFlag(Qt::ControlModifier)) {
            m_errors.run([this] { deleteCurrentRow(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmDigitacaoXML::done(int result) {
    // The rows typed are written as the window closes; a failed write keeps it open.
    bool closed = false;
    // closed becomes true only if FecharXML returns without throwing. A failed write is reported
    // and the dialog stays open.
    m_errors.run([this, &closed] {
        FecharXML();
        closed = true;
    });
    if (closed)
        QDialog::done(result);
}

} // namespace qarvel::annexes
