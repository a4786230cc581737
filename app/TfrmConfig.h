#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QButtonGroup;
class QTabWidget;

namespace qarvel::app {

// The print configuration window: preview, copies, ordinator and the account order of annex
// TC-02, kept in CONFIG.INI.
class TfrmConfig : public QDialog {
    Q_OBJECT
public:
    TfrmConfig(const QString& configIniPath, QWidget* parent = nullptr);

    // "Salvar": writes the settings and closes.
    void save();

private:
    void load();

    QString m_path;
    QTabWidget* m_pages;
    QCheckBox* m_preview;
    QComboBox* m_copies;
    QCheckBox* m_ordinator;
    QButtonGroup* m_order;
};

} // namespace qarvel::app
