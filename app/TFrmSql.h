#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace qarvel::app {

// The SQL-mode window listing the statements an annex is about to run; other listings of the
// month (its checks, its publications) show in it under their own title and caption.
class TFrmSql : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSql(const QString& text, QWidget* parent = nullptr,
                     const QString& title = QStringLiteral("SQL"),
                     const QString& caption = QStringLiteral("COMANDOS SQL DO ANEXO."));
    QString text() const;

private:
    QPlainTextEdit* m_memo;
};

} // namespace qarvel::app
