#pragma once

#include "report/ui/DesignDocument.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class QFormLayout;

namespace qarvel::report::ui {

// Edits the selected items (every selected item takes the value) or, with no item selected,
// the selected band and its group. Each editor carries an object name ("propText",
// "propField", ...) so tests can find it.
class PropertyPanel : public QWidget {
    Q_OBJECT
public:
    // The field names of a pipeline; an empty name means the body's own pipeline.
    using FieldLister = std::function<QStringList(const QString& pipeline)>;

    PropertyPanel(DesignDocument& document, FieldLister fields, QStringList pipelines,
                  QWidget* parent = nullptr);

private:
    void rebuild();
    void buildItemRows(QFormLayout* form, const Item& item, bool single);
    void buildBandRows(QFormLayout* form, const Band& band);
    void buildTextRows(QFormLayout* form, const Item& item);

    // Editors that write one property of the selection when edited.
    QWidget* lineEditor(const char* name, const QString& value, ItemProperty property);
    QWidget* comboEditor(const char* name, const QStringList& choices, const QString& value,
                         ItemProperty property);
    QWidget* indexEditor(const char* name, const QStringList& choices, int index,
                         ItemProperty property);
    QWidget* numberEditor(const char* name, double value, double min, double max,
                          ItemProperty property);
    QWidget* checkEditor(const char* name, const QString& caption, bool value,
                         ItemProperty property);
    QWidget* bandCheck(const char* name, const QString& caption, bool value, BandProperty property);

    DesignDocument& m_document;
    FieldLister m_fields;
    QStringList m_pipelines;
    QWidget* m_content = nullptr;
};

} // namespace qarvel::report::ui
