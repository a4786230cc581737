#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace qarvel::app {

// The SQL-mode window listing the statements an annex is about to run.
class TFrmSql : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSql(const QString& text, QWidget* parent = nullptr);
    QString text() const;

private:
    QPlainTextEdit* m_memo;
};

} // namespace qarvel::app
