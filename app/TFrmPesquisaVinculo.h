#pragma once

#include "data/Interaction.h"
#include "data/LinkSearch.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace qarvel::app {

// The link search window: a tree of link groups with their links; the check box limits it to
// the links some allotment or account detail uses.
class TFrmPesquisaVinculo : public QDialog {
    Q_OBJECT
public:
    TFrmPesquisaVinculo(data::LinkSearch& search, data::Interaction& ui, QWidget* parent = nullptr);

    // Loads the tree from the search with the check box's setting.
    void CARREGA();
    // The link of the selected node, as the selection moves.
    void PEGA();
    std::optional<data::LinkRow> chosen() const { return m_current; }

    QTreeWidget* tree() const { return m_tree; }
    QCheckBox* usedOnly() const { return m_check; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TreeView1Click(QTreeWidgetItem* item);

    data::LinkSearch& m_search;
    data::Interaction& m_ui;
    QTreeWidget* m_tree;
    QCheckBox* m_check;
    std::optional<data::LinkRow> m_current;
    bool m_loading = false;
};

} // namespace qarvel::app
