/*
 * Builds a form of editors for the design document's current selection, and each editor writes
 * straight back to the document. The constructor connects the document's change and selection
 * signals to rebuild. rebuild throws away the previous form and makes a new one: rows for the
 * first selected item, rows for the selected band, or a hint when nothing is selected. The build
 * methods choose which rows each item or band kind gets. The small editor factories each create
 * one widget parented to the current form, fill it with the present value, and only then connect
 * its edit signal to setSelectionProperty or setBandProperty.
 */
#include "report/ui/PropertyPanel.h"

#include "report/ui/Captions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qarvel::report::ui {

namespace {

// Choices in the display-format combo. The empty first entry lets a format be cleared, and because
// the combo is editable, other format strings can still be typed.
const QStringList kFormats = {QString(),
                              QStringLiteral("#,0.00;-#,0.00"),
                              QStringLiteral("#,##0.00"),
                              QStringLiteral("#,0.00%;-#,0.00%"),
                              QStringLiteral("00000"),
                              QStringLiteral("#####"),
                              QStringLiteral("dd/mm/yyyy"),
                              QStringLiteral("DD \"de\" MMMMM \"de\" YYYY")};

// Kinds that read a field. Only these get the field combo, filled by the lister for the item's
// pipeline.
bool hasFields(ItemKind kind) {
    return kind == ItemKind::DataText || kind == ItemKind::DataMemo || kind == ItemKind::Variable;
}

} // namespace

PropertyPanel::PropertyPanel(DesignDocument& document, FieldLister fields, QStringList pipelines,
                             QWidget* parent)
    : QWidget(parent), m_document(document), m_fields(std::move(fields)),
      m_pipelines(std::move(pipelines)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    // The stretch stays last in the layout. rebuild inserts each new form at index 0, above it, so
    // the rows sit at the top instead of spreading over the panel's height.
    layout->addStretch();
    // Both a property change and a selection change rebuild the whole form, so an edit made in one
    // editor shows up again in every row.
    connect(&m_document, &DesignDocument::changed, this, &PropertyPanel::rebuild);
    connect(&m_document, &DesignDocument::selectionChanged, this, &PropertyPanel::rebuild);
    rebuild();
}

void PropertyPanel::rebuild() {
    // A drag changes the layout at every mouse move; the panel follows when it ends.
    if (m_document.inGesture())
        return;
    // The editor that reported the change may be the one being replaced.
    if (m_content) {
        // hide takes the old rows off screen at once. deleteLater waits for the event loop, so the
        // widget whose signal led here is still alive when its slot returns.
        m_content->hide();
        m_content->deleteLater();
    }
    // A new content widget is made for each rebuild. Every editor is parented to m_content, so
    // dropping it drops all rows and their connections together.
    m_content = new QWidget(this);
    auto* form = new QFormLayout(m_content);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    const QStringList& selection = m_document.selection();
    if (!selection.isEmpty()) {
        // With several items selected, the rows show the first item's values, and any edit is
        // written to the whole selection. When item() finds nothing, the form stays empty.
        if (const Item* item = m_document.item(selection.front()))
            buildItemRows(form, *item, selection.size() == 1);
    } else if (!m_document.selectedBand().isEmpty()) {
        // The selected band is looked up by name, and every band carrying that name gets its rows.
        for (const Band& band : m_document.body().bands) {
            if (band.name == m_document.selectedBand())
                buildBandRows(form, band);
        }
    } else {
        form->addRow(new QLabel(QStringLiteral("Selecione um item ou uma faixa."), m_content));
    }
    // layout() is the QVBoxLayout made in the constructor, which is what makes this cast hold.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_content);
}

void PropertyPanel::buildItemRows(QFormLayout* form, const Item& item, bool single) {
    QWidget* name = lineEditor("propName", item.name, ItemProperty::Name);
    // The name can be edited only when exactly one item is selected, because the editors write the
    // same value to every selected item.
    name->setEnabled(single);
    form->addRow(QStringLiteral("Nome"), name);
    form->addRow(QStringLiteral("Tipo"), new QLabel(itemKindCaption(item.kind), m_content));

    if (item.kind == ItemKind::Label) {
        form->addRow(QStringLiteral("Texto"),
                     lineEditor("propText", item.text, ItemProperty::Text));
    } else if (item.kind == ItemKind::Memo) {
        // A plain-text editor has no editing-finished signal, so the memo text is written only
        // when the apply button below is pressed.
        auto* text = new QPlainTextEdit(item.text, m_content);
        text->setObjectName(QStringLiteral("propText"));
        text->setMaximumHeight(80);
        auto* apply = new QPushButton(QStringLiteral("Aplicar texto"), m_content);
        connect(apply, &QPushButton::clicked, this, [this, text] {
            m_document.setSelectionProperty(ItemProperty::Text, text->toPlainText());
        });
        form->addRow(QStringLiteral("Texto"), text);
        form->addRow(QString(), apply);
    }
    if (item.kind == ItemKind::DataText || item.kind == ItemKind::DataMemo) {
        // An empty entry comes first so the pipeline can be cleared. The field lister reads an
        // empty pipeline as the body's own.
        form->addRow(QStringLiteral("Pipeline"),
                     comboEditor("propPipeline", QStringList{QString()} + m_pipelines,
                                 item.pipeline, ItemProperty::Pipeline));
    }
    if (hasFields(item.kind)) {
        // Field names come from the pipeline the item has now. Once the pipeline changes, the next
        // rebuild lists the new pipeline's fields.
        form->addRow(QStringLiteral("Campo"), comboEditor("propField", m_fields(item.pipeline),
                                                          item.field, ItemProperty::Field));
    }
    if (item.kind == ItemKind::Variable) {
        // An index editor starts at the enum cast to int and sends the chosen row number back as
        // the value. So these captions must stay in the same order as the enum's values.
        form->addRow(QStringLiteral("Cálculo"),
                     indexEditor("propCalc",
                                 {QStringLiteral("Soma"), QStringLiteral("Contagem"),
                                  QStringLiteral("Personalizado")},
                                 int(item.calc), ItemProperty::Calc));
        form->addRow(QStringLiteral("Reinicia"),
                     indexEditor("propReset",
                                 {QStringLiteral("No relatório"), QStringLiteral("A cada página"),
                                  QStringLiteral("A cada grupo")},
                                 int(item.reset), ItemProperty::Reset));
        // The reset-group choices are the body's group names, read again at each rebuild.
        QStringList groups;
        for (const Group& group : m_document.body().groups)
            groups << group.name;
        form->addRow(QStringLiteral("Grupo"), comboEditor("propResetGroup", groups, item.resetGroup,
                                                          ItemProperty::ResetGroup));
    }
    if (item.kind == ItemKind::SystemVariable) {
        QStringList kinds;
        // Adds one caption per value from 0 through PrintDateTime, so each combo row number equals
        // the enum value it sends.
        for (int i = 0; i <= int(SystemVariableKind::PrintDateTime); ++i)
            kinds << systemVariableCaption(SystemVariableKind(i));
        form->addRow(QStringLiteral("Variável"),
                     indexEditor("propSystemVariable", kinds, int(item.systemVariable),
                                 ItemProperty::SystemVariable));
    }
    // Font, format and alignment rows for every kind that shows text; memo kinds also get the
    // stretch option below.
    if (item.isText())
        buildTextRows(form, item);
    if (item.isMemo()) {
        form->addRow(QString(), checkEditor("propStretch", QStringLiteral("Expandir com o texto"),
                                            item.stretch, ItemProperty::Stretch));
    }
    if (item.kind == ItemKind::Line || item.kind == ItemKind::Shape ||
        item.kind == ItemKind::Region) {
        // Pen width is limited to the range 0 to 100 points.
        form->addRow(QStringLiteral("Espessura (pt)"),
                     numberEditor("propPenWidth", item.penWidth, 0, 100, ItemProperty::PenWidth));
    }
    if (item.kind == ItemKind::Image) {
        auto* load = new QPushButton(QStringLiteral("Carregar imagem..."), m_content);
        connect(load, &QPushButton::clicked, this, [this] {
            const QString path =
                QFileDialog::getOpenFileName(this, QStringLiteral("Imagem"), QString(),
                                             QStringLiteral("Imagens (*.png *.jpg *.jpeg *.bmp)"));
            QFile file(path);
            // An empty path means the dialog was cancelled. If the file opens, all its bytes
            // become the item's image; if it cannot be opened, nothing is written.
            if (!path.isEmpty() && file.open(QIODevice::ReadOnly))
                m_document.setSelectionProperty(ItemProperty::Image, file.readAll());
        });
        form->addRow(QString(), load);
    }
    form->addRow(QString(), checkEditor("propVisible", QStringLiteral("Visível"), item.visible,
                                        ItemProperty::Visible));
    // Geometry is edited in millimetres, and each value is limited to the range 0 to 10000.
    const QRectF g = item.geometry;
    form->addRow(QStringLiteral("Esquerda (mm)"),
                 numberEditor("propX", g.x(), 0, 10000, ItemProperty::X));
    form->addRow(QStringLiteral("Topo (mm)"),
                 numberEditor("propY", g.y(), 0, 10000, ItemProperty::Y));
    form->addRow(QStringLiteral("Largura (mm)"),
                 numberEditor("propWidth", g.width(), 0, 10000, ItemProperty::Width));
    form->addRow(QStringLiteral("Altura (mm)"),
                 numberEditor("propHeight", g.height(), 0, 10000, ItemProperty::Height));
}

void PropertyPanel::buildTextRows(QFormLayout* form, const Item& item) {
    // Only kinds that show a computed value get a format row, that is, every text kind except
    // Label and Memo.
    if (item.kind != ItemKind::Label && item.kind != ItemKind::Memo) {
        form->addRow(
            QStringLiteral("Formato"),
            comboEditor("propFormat", kFormats, item.displayFormat, ItemProperty::DisplayFormat));
    }
    if (item.kind == ItemKind::DataText || item.kind == ItemKind::Variable) {
        form->addRow(QString(),
                     checkEditor("propBlankWhenZero", QStringLiteral("Branco quando zero"),
                                 item.blankWhenZero, ItemProperty::BlankWhenZero));
    }
    auto* family = new QFontComboBox(m_content);
    family->setObjectName(QStringLiteral("propFontFamily"));
    // The current font is set before the signal is connected, so building the row does not send a
    // font write back to the document.
    family->setCurrentFont(QFont(item.font.family));
    connect(family, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
        m_document.setSelectionProperty(ItemProperty::FontFamily, font.family());
    });
    form->addRow(QStringLiteral("Fonte"), family);
    // Point size is limited to the range 1 to 200.
    form->addRow(QStringLiteral("Tamanho"),
                 numberEditor("propFontSize", item.font.pointSize, 1, 200, ItemProperty::FontSize));
    form->addRow(QString(), checkEditor("propBold", QStringLiteral("Negrito"), item.font.bold,
                                        ItemProperty::Bold));
    form->addRow(QString(), checkEditor("propItalic", QStringLiteral("Itálico"), item.font.italic,
                                        ItemProperty::Italic));
    form->addRow(QString(), checkEditor("propUnderline", QStringLiteral("Sublinhado"),
                                        item.font.underline, ItemProperty::Underline));
    // Sends the row number as the alignment value, so the order left, centre, right must match the
    // enum.
    form->addRow(QStringLiteral("Alinhamento"),
                 indexEditor("propAlignment",
                             {QStringLiteral("Esquerda"), QStringLiteral("Centro"),
                              QStringLiteral("Direita")},
                             int(item.alignment), ItemProperty::Alignment));
}

void PropertyPanel::buildBandRows(QFormLayout* form, const Band& band) {
    form->addRow(QStringLiteral("Faixa"),
                 new QLabel(bandCaption(band, m_document.body()), m_content));
    // The lambda keeps its own copy of the band's name rather than the band reference, and
    // setBandProperty finds the band again by that name.
    const QString name = band.name;
    auto* height = new QDoubleSpinBox(m_content);
    height->setObjectName(QStringLiteral("propBandHeight"));
    height->setRange(0, 10000);
    height->setDecimals(2);
    height->setValue(band.height);
    // The height is written once editing finishes, not at each keystroke or arrow step.
    connect(height, &QDoubleSpinBox::editingFinished, this, [this, height, name] {
        m_document.setBandProperty(name, BandProperty::Height, height->value());
    });
    form->addRow(QStringLiteral("Altura (mm)"), height);
    form->addRow(QString(), bandCheck("propBandVisible", QStringLiteral("Visível"), band.visible,
                                      BandProperty::Visible));
    // Only title and summary bands offer the start-on-a-new-page option.
    if (band.kind == BandKind::Title || band.kind == BandKind::Summary) {
        form->addRow(QString(),
                     bandCheck("propBandNewPage", QStringLiteral("Começa em nova página"),
                               band.newPage, BandProperty::NewPage));
    }
    const Group* group = m_document.body().group(band.group);
    // Group rows appear only when the band's group name matches a group of the body; otherwise the
    // band rows end here.
    if (!group)
        return;
    auto* field = new QComboBox(m_content);
    field->setObjectName(QStringLiteral("propGroupField"));
    field->setEditable(true);
    // Break fields are listed from the body's own pipeline, which the lister is asked for with an
    // empty name.
    field->addItems(m_fields(QString()));
    field->setCurrentText(group->field);
    connect(field, &QComboBox::textActivated, this, [this, name](const QString& text) {
        m_document.setBandProperty(name, BandProperty::GroupField, text);
    });
    form->addRow(QStringLiteral("Quebra pelo campo"), field);
    form->addRow(QString(), bandCheck("propKeepTogether", QStringLiteral("Manter o grupo junto"),
                                      group->keepTogether, BandProperty::KeepTogether));
    form->addRow(QString(),
                 bandCheck("propGroupNewPage", QStringLiteral("Cada grupo em nova página"),
                           group->newPage, BandProperty::GroupNewPage));
    form->addRow(QString(), bandCheck("propReprintHeader",
                                      QStringLiteral("Repetir o cabeçalho em cada página"),
                                      group->reprintHeader, BandProperty::ReprintHeader));
}

QWidget* PropertyPanel::lineEditor(const char* name, const QString& value, ItemProperty property) {
    auto* edit = new QLineEdit(value, m_content);
    edit->setObjectName(QString::fromLatin1(name));
    // editingFinished fires on Enter or loss of focus, so a half-typed value is not written.
    connect(edit, &QLineEdit::editingFinished, this,
            [this, edit, property] { m_document.setSelectionProperty(property, edit->text()); });
    return edit;
}

QWidget* PropertyPanel::comboEditor(const char* name, const QStringList& choices,
                                    const QString& value, ItemProperty property) {
    auto* combo = new QComboBox(m_content);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    combo->addItems(choices);
    combo->setCurrentText(value);
    // textActivated fires for a picked row or for typed text confirmed with Enter, but not for
    // setCurrentText. So filling in the present value writes nothing.
    connect(combo, &QComboBox::textActivated, this, [this, property](const QString& text) {
        m_document.setSelectionProperty(property, text);
    });
    return combo;
}

QWidget* PropertyPanel::indexEditor(const char* name, const QStringList& choices, int index,
                                    ItemProperty property) {
    auto* combo = new QComboBox(m_content);
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems(choices);
    combo->setCurrentIndex(index);
    // activated fires only on a user's choice, so the setCurrentIndex above does not write back
    // during the build.
    connect(combo, qOverload<int>(&QComboBox::activated), this,
            [this, property](int chosen) { m_document.setSelectionProperty(property, chosen); });
    return combo;
}

QWidget* PropertyPanel::numberEditor(const char* name, double value, double min, double max,
                                     ItemProperty property) {
    auto* spin = new QDoubleSpinBox(m_content);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(min, max);
    spin->setDecimals(2);
    spin->setSingleStep(0.5);
    // The value is set before connecting, and the spin box clamps it to the range min to max.
    spin->setValue(value);
    connect(spin, &QDoubleSpinBox::editingFinished, this,
            [this, spin, property] { m_document.setSelectionProperty(property, spin->value()); });
    return spin;
}

QWidget* PropertyPanel::checkEditor(const char* name, const QString& caption, bool value,
                                    ItemProperty property) {
    auto* check = new QCheckBox(caption, m_content);
    check->setObjectName(QString::fromLatin1(name));
    check->setChecked(value);
    // toggled also fires on setChecked, which is why the value is set before the connection is
    // made.
    connect(check, &QCheckBox::toggled, this,
            [this, property](bool on) { m_document.setSelectionProperty(property, on); });
    return check;
}

QWidget* PropertyPanel::bandCheck(const char* name, const QString& caption, bool value,
                                  BandProperty property) {
    auto* check = new QCheckBox(caption, m_content);
    check->setObjectName(QString::fromLatin1(name));
    check->setChecked(value);
    // The band name is captured when the row is built, so the checkbox keeps writing to that band.
    const QString band = m_document.selectedBand();
    connect(check, &QCheckBox::toggled, this,
            [this, band, property](bool on) { m_document.setBandProperty(band, property, on); });
    return check;
}

} // namespace qarvel::report::ui
