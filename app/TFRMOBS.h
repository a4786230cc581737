#pragma once

#include <QDialog>

#include <functional>

class QPlainTextEdit;

namespace qarvel::app {

// The monthly observation window: "Salvar" stores the text and stays open, "Imprimir/Visualizar"
// goes on with the annex, "Cancela" stops it.
class TFRMOBS : public QDialog {
    Q_OBJECT
public:
    TFRMOBS(const QString& text, std::function<void(const QString&)> save,
            QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    void Salvar();

private:
    QPlainTextEdit* m_memo;
    std::function<void(const QString&)> m_save;
};

} // namespace qarvel::app
