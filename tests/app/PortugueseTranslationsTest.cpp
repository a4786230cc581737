/*
 * Checks that once the Portuguese translations are loaded into the application, standard Qt
 * dialogs show Portuguese texts. readDialog queues a zero-delay callback and then runs code that
 * opens a modal dialog. The callback runs inside that dialog's event loop, collects its button and
 * label texts, and rejects it so the opening call returns. A yes/no question, a save-file dialog
 * and a print dialog are each read this way.
 */
#include "app/PortugueseTranslations.h"
#include "app/QtInteraction.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace qarvel;

namespace {

// What a modal dialog shows: the texts of its buttons and of its labels.
struct Shown {
    QStringList buttons;
    QStringList labels;
};

// Runs `open`, reads the modal dialog it shows and closes that dialog.
Shown readDialog(const std::function<void()>& open) {
    Shown shown;
    // shown is captured by reference; the callback runs before open returns, while shown still
    // exists. If no modal dialog is active it does nothing, and both lists stay empty.
    QTimer::singleShot(0, [&shown] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        for (const QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>())
            for (const QAbstractButton* button : box->buttons())
                shown.buttons << button->text();
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                shown.labels << label->text();
        dialog->reject();
    });
    open();
    return shown;
}

} // namespace

TEST(PortugueseTranslations, QtDialogsReadInPortuguese) {
    app::PortugueseTranslations translations(*qApp);
    ASSERT_TRUE(translations.loaded());

    app::QtInteraction ui;
    const Shown question = readDialog([&ui] {
        ui.askYesNo(data::question::Exit, "Sair?", "Sair do QARVEL?", data::MessageIcon::Question,
                    false);
    });
    // The "&" marks each button's keyboard shortcut letter and is part of the compared text.
    EXPECT_EQ(question.buttons, (QStringList{"&Sim", QString::fromUtf8("&Não")}));

    const Shown file = readDialog([] {
        QFileDialog::getSaveFileName(nullptr, "Exportar para PDF", QString(), "PDF (*.pdf)");
    });
    EXPECT_EQ(file.buttons, (QStringList{"&Salvar", "Cancelar"}));
    // Labels are compared in the order findChildren returns them.
    EXPECT_EQ(file.labels, (QStringList{"Procurar em:", "&Nome do arquivo:", "Arquivos do tipo:"}));

    QPrinter printer;
    const Shown print = readDialog([&printer] { QPrintDialog(&printer).exec(); });
    EXPECT_EQ(print.buttons,
              (QStringList{"&Imprimir", "Cancelar", QString::fromUtf8("&Opções >>")}));
    EXPECT_TRUE(print.labels.contains(QString::fromUtf8("Cópias:"))) << print.labels.join(" | ");
}
