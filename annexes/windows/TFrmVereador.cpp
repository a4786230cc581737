/*
 * Runs the councillors' subsidies register window. FormShow must run before any button: it creates
 * the cadastros module, loads the register file into CdsVereador and builds the grid model over
 * it. setEditing switches between browsing and editing: it makes the model editable, enables
 * either the browsing buttons or Confirmar, and renames Fechar to Cancelar. Edits go straight into
 * the dataset. The file changes only through confirm, deleteCurrent and duplicateCurrent, while
 * Cancelar reads it back and discards what was not confirmed.
 */
#include "annexes/windows/TFrmVereador.h"

#include "annexes/in13/CouncillorsPrinting.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace qarvel::annexes {

namespace {

const QColor kOddRows(234, 244, 234);
const QColor kSelectedCell(255, 204, 102);

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Without autoDefault a QDialog makes a focused button its default, and Enter pressed while
    // typing in a cell could press it.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFrmVereador::TFrmVereador(ModuleContext& context,
                           std::function<void(std::exception_ptr)> reportError, QWidget* parent)
    : QDialog(parent), m_context(context), m_errors(std::move(reportError)) {
    setObjectName(QStringLiteral("FrmVereador"));
    setWindowTitle(QStringLiteral("Cadastro de Subsídios a Vereadores"));
    resize(1000, 520);
    DBGrid1 = new DatasetGrid(kSelectedCell, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    BtnIncluir = button(this, "BtnIncluir", "&Incluir");
    btnalterar = button(this, "btnalterar", "&Alterar");
    BtnExcluir = button(this, "BtnExcluir", "&Excluir");
    BtnDuplicarReg = button(this, "BtnDuplicarReg", "&Duplicar Registro");
    BtnImprimir = button(this, "BtnImprimir", "&Imprimir");
    btnconfirmar = button(this, "btnconfirmar", "&Confirmar");
    btnfechar = button(this, "btnfechar", "Fecha&r");
    BtnImprimir->setVisible(false);

    const std::pair<QPushButton*, void (TFrmVereador::*)()> handlers[] = {
        {BtnIncluir, &TFrmVereador::BtnIncluirClick},
        {btnalterar, &TFrmVereador::btnalterarClick},
        {BtnExcluir, &TFrmVereador::BtnExcluirClick},
        {BtnDuplicarReg, &TFrmVereador::BtnDuplicarRegClick},
        {BtnImprimir, &TFrmVereador::BtnImprimirClick},
        {btnconfirmar, &TFrmVereador::btnconfirmarClick},
        {btnfechar, &TFrmVereador::btnfecharClick}};
    for (const auto& [b, handler] : handlers)
        connect(b, &QPushButton::clicked, this, [this, handler = handler] {
            m_errors.run([this, handler] { (this->*handler)(); });
        });

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BtnIncluir, btnalterar, BtnExcluir, BtnDuplicarReg, BtnImprimir})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(btnconfirmar);
    buttons->addWidget(btnfechar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
    // The model does not exist yet, so this only sets the buttons for browsing.
    setEditing(false);
}

TFrmVereador::~TFrmVereador() {
    // The grid lets go of the register before the module that holds it goes.
    DBGrid1->setModel(nullptr);
}

void TFrmVereador::FormShow() {
    m_cadastros = std::make_unique<TDmCadastros>(m_context.dm);
    m_register = std::make_unique<CouncillorsRegister>(
        CouncillorsRegister::filePath(m_context.configuration()));
    m_register->open(m_cadastros->CdsVereador);
    std::vector<GridColumn> columns;
    for (const CouncillorsColumn& column : TDmCadastros::vereadorColumns())
        columns.push_back(GridColumn{column.field.name, column.caption, column.editMask});
    m_model = std::make_unique<DatasetTableModel>(m_cadastros->CdsVereador, std::move(columns));
    // An invalid colour leaves even rows on the window's own background.
    m_model->setRowColours(kOddRows, QColor());
    m_model->onRefused = [this](const QString& text) {
        m_context.ui.inform(QStringLiteral("Atenção"), text, data::MessageIcon::Warning);
    };
    DBGrid1->setDatasetModel(m_model.get());
    DBGrid1->refresh();
    DBGrid1->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    // Column 3 is set to 260 pixels after every column is fitted to its contents.
    DBGrid1->horizontalHeader()->resizeSection(3, 260);
}

void TFrmVereador::setEditing(bool editing) {
    m_editing = editing;
    if (m_model)
        m_model->setEditable(editing);
    BtnIncluir->setEnabled(!editing);
    btnalterar->setEnabled(!editing);
    BtnExcluir->setEnabled(!editing);
    BtnDuplicarReg->setEnabled(!editing);
    // What prints is the file: rows not confirmed yet would not be in it.
    BtnImprimir->setEnabled(!editing);
    btnconfirmar->setEnabled(editing);
    btnfechar->setText(editing ? QStringLiteral("Cancela&r") : QStringLiteral("Fecha&r"));
}

bool TFrmVereador::hasRows(const QString& refusal) {
    if (DBGrid1->syncCurrentRow())
        return true;
    m_context.ui.inform(QStringLiteral("Atenção"), refusal, data::MessageIcon::Warning);
    return false;
}

void TFrmVereador::saved(data::MessageIcon icon) {
    m_context.ui.inform(QStringLiteral("Atenção"), QStringLiteral("Arquivo Salvo com Sucesso!"),
                        icon);
}

void TFrmVereador::BtnIncluirClick() {
    dataset::Dataset& cds = m_cadastros->CdsVereador;
    // A blank record is appended and posted at once, so the grid shows it before editing starts;
    // the file gets it only on Confirmar.
    cds.append();
    cds.post();
    setEditing(true);
    DBGrid1->refresh();
    DBGrid1->setFocus();
}

void TFrmVereador::btnalterarClick() {
    // hasRows also moves the dataset to the selected record, which Excluir and Duplicar then act
    // on.
    if (!hasRows(QStringLiteral("Não existem registros para Alterar!")))
        return;
    setEditing(true);
    DBGrid1->setFocus();
}

void TFrmVereador::btnconfirmarClick() {
    // The open cell's text is committed first, or the last typed value would miss the file.
    DBGrid1->commitTyping();
    m_register->confirm(m_cadastros->CdsVereador);
    DBGrid1->refresh();
    saved(data::MessageIcon::Information);
    setEditing(false);
}

void TFrmVereador::BtnExcluirClick() {
    if (!hasRows(QStringLiteral("Não existem registros para Excluir!")))
        return;
    m_register->deleteCurrent(m_cadastros->CdsVereador);
    DBGrid1->refresh();
    // The file was written by the deletion, so the message is shown with a warning icon.
    saved(data::MessageIcon::Warning);
}

void TFrmVereador::BtnDuplicarRegClick() {
    if (!hasRows(QStringLiteral("Não existem registros para Duplicar!")))
        return;
    m_register->duplicateCurrent(m_cadastros->CdsVereador);
    DBGrid1->refresh();
}

void TFrmVereador::BtnImprimirClick() {
    // The result is kept for QtAnnexWindows to return after the window closes.
    lastPrint = printCouncillorsAnnex(m_context, fields, printed);
}

void TFrmVereador::btnfecharClick() {
    if (!m_editing) {
        close();
        return;
    }
    // Leaves editing: what was not confirmed is read again from the file.
    m_register->open(m_cadastros->CdsVereador);
    DBGrid1->refresh();
    setEditing(false);
}

// Closing by Fechar, Escape or the window's title bar ends here. While editing, the user is asked
// first, and answering no keeps the window open with the rows unconfirmed.
void TFrmVereador::done(int result) {
    if (m_editing &&
        !m_context.ui.askYesNo(data::question::DiscardRegisterChanges, QStringLiteral("Atenção"),
                               QStringLiteral("Os registros incluídos ou alterados não foram "
                                              "confirmados e serão perdidos. Deseja fechar "
                                              "mesmo assim?"),
                               data::MessageIcon::Question, false))
        return;
    QDialog::done(result);
}

} // namespace qarvel::annexes
