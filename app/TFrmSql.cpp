/*
 * Builds a read-only listing dialog: a coloured caption bar, a fixed-width text area holding the
 * given text, and a single Cancelar button that rejects. text() returns what the text area holds,
 * which is the text passed in because nothing can edit it. Title and caption come from the caller,
 * so other listings reuse the same window.
 */
#include "app/TFrmSql.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qarvel::app {

TFrmSql::TFrmSql(const QString& text, QWidget* parent, const QString& title,
                 const QString& captionText)
    : QDialog(parent), m_memo(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("FrmSql"));
    setWindowTitle(title);
    resize(825, 667);
    auto* caption = new QLabel(QStringLiteral("   ") + captionText, this);
    caption->setObjectName(QStringLiteral("Caption"));
    caption->setStyleSheet(QStringLiteral("QLabel { background: #336273; color: white; "
                                          "font-weight: bold; padding: 4px; }"));
    m_memo->setObjectName(QStringLiteral("Memo"));
    // Read-only, so text() always returns the text the constructor received.
    m_memo->setReadOnly(true);
    m_memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_memo->setPlainText(text);
    // The ampersand makes Alt+R the button's shortcut.
    auto* close = new QPushButton(QStringLiteral("Cancela&r"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    // Stretch factor 1 gives the text area all the extra height when the dialog is resized.
    layout->addWidget(m_memo, 1);
    layout->addLayout(bottom);
}

QString TFrmSql::text() const {
    return m_memo->toPlainText();
}

} // namespace qarvel::app
