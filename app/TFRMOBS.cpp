/*
 * Builds the monthly observation dialog: a coloured caption, a plain-text editor preloaded with
 * the given text, and three buttons. Salvar passes the editor's current text to the save callback
 * and leaves the dialog open, so it can be pressed more than once. Imprimir/Visualizar accepts the
 * dialog and Cancela rejects it; the caller then reads text().
 */
#include "app/TFRMOBS.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qarvel::app {

TFRMOBS::TFRMOBS(const QString& text, std::function<void(const QString&)> save, QWidget* parent)
    : QDialog(parent), m_memo(new QPlainTextEdit(this)), m_save(std::move(save)) {
    setObjectName(QStringLiteral("FRMOBS"));
    setWindowTitle(QStringLiteral("Observação"));
    resize(560, 320);
    auto* caption = new QLabel(QStringLiteral("  Observação do relatório no mês."), this);
    caption->setStyleSheet(QStringLiteral("QLabel { background: #336273; color: white; "
                                          "font-weight: bold; padding: 4px; }"));
    m_memo->setObjectName(QStringLiteral("OBS"));
    m_memo->setPlainText(text);

    auto* saveButton = new QPushButton(QStringLiteral("Salvar"), this);
    saveButton->setObjectName(QStringLiteral("btnSalvar"));
    auto* print = new QPushButton(QStringLiteral("Imprimir/Visualizar"), this);
    print->setObjectName(QStringLiteral("btnImprimir"));
    // The print button is the dialog's default button.
    print->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancela"), this);
    cancel->setObjectName(QStringLiteral("btnCancela"));
    // Saving does not close the dialog and does not change its result.
    connect(saveButton, &QPushButton::clicked, this, &TFRMOBS::Salvar);
    connect(print, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(saveButton);
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(m_memo, 1);
    layout->addLayout(buttons);
}

QString TFRMOBS::text() const {
    return m_memo->toPlainText();
}

void TFRMOBS::setText(const QString& text) {
    m_memo->setPlainText(text);
}

void TFRMOBS::Salvar() {
    // The callback receives exactly what the editor holds at the moment of the click.
    m_save(text());
}

} // namespace qarvel::app
