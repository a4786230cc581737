#include "app/TFrmSql.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qarvel::app {

TFrmSql::TFrmSql(const QString& text, QWidget* parent)
    : QDialog(parent), m_memo(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("FrmSql"));
    setWindowTitle(QStringLiteral("SQL"));
    resize(825, 667);
    auto* caption = new QLabel(QStringLiteral("   COMANDOS SQL DO ANEXO."), this);
    caption->setStyleSheet(QStringLiteral("QLabel { background: #336273; color: white; "
                                          "font-weight: bold; padding: 4px; }"));
    m_memo->setObjectName(QStringLiteral("Memo"));
    m_memo->setReadOnly(true);
    m_memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_memo->setPlainText(text);
    auto* close = new QPushButton(QStringLiteral("Cancela&r"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(m_memo, 1);
    layout->addLayout(bottom);
}

QString TFrmSql::text() const {
    return m_memo->toPlainText();
}

} // namespace qarvel::app
