/*
 * A fixed-size dialog for choosing a link (vínculo). CARREGA fills a two-level tree from m_search:
 * a coloured header for each run of rows sharing a group, and one child per code, with the
 * checkbox choosing the filter. Changing the current item calls PEGA, which takes the group and
 * code from the item texts, looks the row up with m_search.locate and keeps it in m_current.
 * m_loading holds PEGA back while the tree is rebuilt. Clicking a header moves to its first child;
 * double-click, Enter and Ok accept.
 */
#include "app/TFrmPesquisaVinculo.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qarvel::app {

TFrmPesquisaVinculo::TFrmPesquisaVinculo(data::LinkSearch& search, data::Interaction& ui,
                                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_search(search), m_ui(ui),
      m_tree(new QTreeWidget(this)),
      m_check(new QCheckBox(QStringLiteral("Mostrar somente Vinculos com ficha ou conta"), this)) {
    setObjectName(QStringLiteral("FrmPesquisaVinculo"));
    setWindowTitle(QStringLiteral("  Pesquisa de Vínculos"));
    setFixedSize(538, 271);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tree->setStyleSheet(QStringLiteral("QTreeWidget::item:selected, QTreeWidget::item:focus "
                                         "{ background: #F7DE9C; color: black; }"));
    m_tree->installEventFilter(this);
    m_check->setObjectName(QStringLiteral("CHECK"));
    m_check->setChecked(true);

    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancela"), this);
    cancel->setObjectName(QStringLiteral("btnCancela"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // clicked, unlike toggled, fires only on user action, so setChecked in the constructor does
    // not trigger a load.
    connect(m_check, &QCheckBox::clicked, this, [this] {
        CARREGA();
        m_tree->setFocus();
    });
    connect(m_tree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { TreeView1Click(item); });
    // A double click goes through the Ok button, on the same path as pressing it.
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [ok] { ok->click(); });
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_loading)
            PEGA();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_check);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addLayout(buttons);
}

void TFrmPesquisaVinculo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The tree is reloaded each time the dialog is shown, so it reflects the current data.
    CARREGA();
    m_tree->setFocus();
}

void TFrmPesquisaVinculo::CARREGA() {
    m_loading = true;
    m_tree->setUpdatesEnabled(false);
    m_tree->clear();
    QTreeWidgetItem* root = nullptr;
    QString previousGroup;
    QFont bold(QStringLiteral("Arial"));
    bold.setBold(true);
    for (const data::LinkRow& row : m_search.CARREGA(m_check->isChecked())) {
        const QString group = row.vingrupo + QStringLiteral("   ") + row.vingruponome;
        // Only consecutive rows share a header: groups arriving as A, A, B, A give three headers.
        if (!root || group != previousGroup) {
            root = new QTreeWidgetItem(m_tree, {group});
            root->setFont(0, bold);
            root->setForeground(0, Qt::white);
            root->setBackground(0, QColor(0x33, 0x62, 0x73));
            previousGroup = group;
        }
        // A child's text is the group, a space, the code and the name, so a three-character group
        // puts the code at position 4, as PEGA expects.
        new QTreeWidgetItem(root, {row.vingrupo + u' ' + row.vincodigo + QStringLiteral("   ") +
                                   row.vincodigonome});
    }
    m_tree->expandAll();
    m_tree->setUpdatesEnabled(true);
    m_loading = false;
}

void TFrmPesquisaVinculo::PEGA() {
    QTreeWidgetItem* item = m_tree->currentItem();
    // With no current item, the user is told how to choose, and the tree gets focus back.
    if (!item) {
        m_ui.inform(QStringLiteral("Atenção"),
                    QStringLiteral("Clique duas vezes sobre o grupo e escolha o vínculo!"));
        m_tree->setFocus();
        return;
    }
    // A group header selects nothing.
    if (!item->parent())
        return;
    // The item above is either the header or a sibling child; both texts begin with the group, so
    // the first three characters give it.
    QTreeWidgetItem* above = m_tree->itemAbove(item);
    const QString group = above ? above->text(0).mid(0, 3) : QString();
    const QString code = item->text(0).mid(4, 3);
    // If the lookup finds no row, the previous choice in m_current is kept.
    if (!group.isEmpty() && !code.isEmpty())
        if (auto row = m_search.locate(group, code))
            m_current = row;
}

void TFrmPesquisaVinculo::TreeView1Click(QTreeWidgetItem* item) {
    // Moving the current item to the first child also triggers PEGA for that child.
    if (item && item->childCount() > 0)
        m_tree->setCurrentItem(item->child(0));
}

bool TFrmPesquisaVinculo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter accepts even on a header, with whatever choice is already in m_current, and is
        // consumed so the tree does not act on it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace qarvel::app
