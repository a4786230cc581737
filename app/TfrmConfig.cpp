/*
 * A print configuration dialog. The constructor builds two tabs: printing options, and the TC-02
 * account order as three radio buttons in a QButtonGroup whose ids 0 to 2 are the stored order
 * values. It then calls load(), which fills the controls from data::PrintSettings::read at m_path.
 * save() reads the controls back, writes the settings to the same path and accepts; Cancelar
 * rejects without writing anything. Colours are given as integers with red in the low byte,
 * unpacked by delphiColor.
 */
#include "app/TfrmConfig.h"

#include "data/PrintSettings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qarvel::app {

namespace {

// The low byte is red, the next byte green and the third byte blue. For example, 0x0000FF gives
// red 255, and 0xFF0000 gives blue 255.
QColor delphiColor(int bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

} // namespace

TfrmConfig::TfrmConfig(const QString& configIniPath, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_path(configIniPath) {
    setObjectName(QStringLiteral("frmConfig"));
    setWindowTitle(QStringLiteral("Configurações"));
    setFixedSize(308, 226);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, delphiColor(14215660));
    setPalette(background);

    auto* title = new QLabel(QStringLiteral("  Configurações"), this);
    // A horizontal gradient from the first colour on the left to the second on the right. name()
    // gives the #rrggbb form that the style sheet needs.
    title->setStyleSheet(QStringLiteral("QLabel { color: white; font-weight: bold; padding: 4px;"
                                        " background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                                        " stop:0 %1, stop:1 %2); }")
                             .arg(delphiColor(8421440).name(), delphiColor(10987091).name()));

    m_pages = new QTabWidget(this);
    auto* printing = new QWidget(m_pages);
    auto* printingLayout = new QVBoxLayout(printing);
    m_preview = new QCheckBox(QStringLiteral("Visualizar em vídeo antes de imprimir?"), printing);
    m_preview->setObjectName(QStringLiteral("cbImpVisualizar"));
    m_copies = new QComboBox(printing);
    m_copies->setObjectName(QStringLiteral("cbImpNoCopias"));
    // Item index i stands for i+1 copies; both load() and save() depend on this order.
    m_copies->addItems({QStringLiteral("01 Cópia"), QStringLiteral("02 Cópias"),
                        QStringLiteral("03 Cópias"), QStringLiteral("04 Cópias"),
                        QStringLiteral("05 Cópias")});
    m_ordinator =
        new QCheckBox(QStringLiteral("Imprimir o nome do Ordenador da Despesa da U.G.?"), printing);
    m_ordinator->setObjectName(QStringLiteral("cbImpOrdenador"));
    printingLayout->addWidget(m_preview);
    printingLayout->addWidget(new QLabel(QStringLiteral("Número de cópias a imprimir"), printing));
    printingLayout->addWidget(m_copies);
    printingLayout->addWidget(m_ordinator);
    printingLayout->addStretch();
    m_pages->addTab(printing, QStringLiteral("Impressão"));

    auto* tc02 = new QWidget(m_pages);
    auto* tc02Layout = new QVBoxLayout(tc02);
    auto* group = new QGroupBox(QStringLiteral("Ordem das contas "), tc02);
    group->setObjectName(QStringLiteral("rdgTC02Ordem"));
    auto* groupLayout = new QVBoxLayout(group);
    m_order = new QButtonGroup(this);
    const QStringList orders{QStringLiteral("Grupo e Código Patrimonial"),
                             QStringLiteral("Grupo e Número da Conta"),
                             QStringLiteral("Grupo, Banco e Número da Conta")};
    for (int i = 0; i < orders.size(); ++i) {
        auto* radio = new QRadioButton(orders[i], group);
        // The button id is the value stored as tc02Ordem, so the order of the `orders` list must
        // match the stored values.
        m_order->addButton(radio, i);
        groupLayout->addWidget(radio);
    }
    tc02Layout->addWidget(group);
    m_pages->addTab(tc02, QStringLiteral("TC-02"));

    auto* saveButton = new QPushButton(QStringLiteral("Salvar"), this);
    saveButton->setObjectName(QStringLiteral("btnSalvar"));
    auto* cancelButton = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelButton->setObjectName(QStringLiteral("btnCancelar"));
    connect(saveButton, &QPushButton::clicked, this, &TfrmConfig::save);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);

    auto* layout = new QVBoxLayout(this);
    // Zero margins on the top and sides let the title bar span the full width; 6 pixels remain
    // below the buttons.
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addWidget(title);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);
    // Called last, because load() touches every control created above.
    load();
}

void TfrmConfig::load() {
    // The dialog always opens on the Impressão tab.
    m_pages->setCurrentIndex(0);
    const data::PrintSettings settings = data::PrintSettings::read(m_path);
    m_preview->setChecked(settings.preview);
    // Copies below 2, including 0 or negative values, select index 0 (one copy). Larger values are
    // capped at 5. For example, 3 selects index 2 ("03 Cópias"), and 9 selects index 4.
    m_copies->setCurrentIndex(settings.copies < 2 ? 0 : std::min(settings.copies, 5) - 1);
    m_ordinator->setChecked(settings.printOrdinator);
    // button() gives null for an id outside 0 to 2; in that case no radio starts checked.
    if (QAbstractButton* button = m_order->button(settings.tc02Ordem))
        button->setChecked(true);
}

void TfrmConfig::save() {
    data::PrintSettings settings;
    settings.preview = m_preview->isChecked();
    // Indexes 0 to 4 become 1 to 5 copies.
    settings.copies = m_copies->currentIndex() + 1;
    settings.printOrdinator = m_ordinator->isChecked();
    // checkedId is -1 when no radio is checked, which is stored as order 0.
    settings.tc02Ordem = std::max(m_order->checkedId(), 0);
    settings.write(m_path);
    accept();
}

} // namespace qarvel::app
