#pragma once

#include "report/core/Report.h"
#include "report/ui/DesignDocument.h"

#include <QMainWindow>

class QComboBox;
class QLabel;

namespace qarvel::report::ui {

class DesignCanvas;
class PreviewWindow;
class PropertyPanel;

// The report designer: the layout of a report drawn to scale, its items selected, moved,
// resized, aligned and edited, with undo, preview and saving to the report's template file.
// The report itself takes the new layout when it is saved.
class DesignerWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit DesignerWindow(Report& report, QWidget* parent = nullptr);

    DesignDocument& document() { return *m_document; }
    DesignCanvas* canvas() const { return m_canvas; }
    PropertyPanel* properties() const { return m_properties; }

    // Saves to the report's template file, or asks for a file when it has none. Errors are
    // shown; false when nothing was saved.
    bool save();
    // Saves to that file and makes it the report's template file. Throws ReportError.
    void saveAs(const QString& path);
    // Lays the layout out as it is now, with the report's pipelines, in a preview window that
    // the designer owns. Throws ReportError.
    PreviewWindow* preview();
    // The item kind the "add" buttons insert, into the selected band (or the detail band).
    QString addItem(ItemKind kind);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildActions();
    void refreshBodies();
    void updateTitle();
    QString targetBand() const;
    QStringList fieldsOf(const QString& pipeline) const;
    void showError(const QString& text);

    Report& m_report;
    DesignDocument* m_document = nullptr;
    DesignCanvas* m_canvas = nullptr;
    PropertyPanel* m_properties = nullptr;
    QComboBox* m_bodies = nullptr;
    QLabel* m_position = nullptr;
    PreviewWindow* m_preview = nullptr;
};

// Shows the designer maximised and waits until it is closed ("Alterar Layout do Relatório").
void runDesigner(Report& report, QWidget* parent = nullptr);

} // namespace qarvel::report::ui
