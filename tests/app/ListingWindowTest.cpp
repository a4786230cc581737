// The listing window: the SQL statements of an annex under the SQL caption, and the month's
// checks and publications under their own title and caption, never under the SQL one.
#include "app/QtInteraction.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace qarvel;

namespace {

struct Shown {
    QString title;
    QString caption;
    QString text;
    bool readOnly = false;
};

// Opens the window through the interaction, reads it while it is open, and closes it.
Shown shownBy(const std::function<void(app::QtInteraction&)>& open, const QString& picture) {
    QWidget main;
    app::QtInteraction ui(&main);
    Shown shown;
    QTimer::singleShot(0, [&shown, &picture] {
        auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!window) {
            ADD_FAILURE() << "no listing window";
            return;
        }
        shown.title = window->windowTitle();
        shown.caption = window->findChild<QLabel*>("Caption")->text().trimmed();
        const auto* memo = window->findChild<QPlainTextEdit*>("Memo");
        shown.text = memo->toPlainText();
        shown.readOnly = memo->isReadOnly();
        // QARVEL_WINDOW_SHOTS names a folder to keep a picture of the window in, to look at.
        const QString shots = qEnvironmentVariable("QARVEL_WINDOW_SHOTS");
        if (!shots.isEmpty())
            window->grab().save(shots + '/' + picture + ".png");
        window->reject();
    });
    open(ui);
    return shown;
}

} // namespace

TEST(ListingWindow, EachListingShowsUnderItsOwnTitleAndCaption) {
    const QString checks = QString::fromUtf8(
        "Verificações entre os anexos de Março/2023 - todas as entidades\n\n"
        "[Confere] Anexo 01: débitos = créditos\n    Débitos do mês (Anexo 01): 1.000,00");
    const struct {
        const char* name;
        std::function<void(app::QtInteraction&)> open;
        const char* title;
        const char* caption;
        QString text;
    } cases[] = {
        {"sql", [](app::QtInteraction& ui) { ui.sqlListing("SELECT 1 FROM RDB$DATABASE"); }, "SQL",
         "COMANDOS SQL DO ANEXO.", "SELECT 1 FROM RDB$DATABASE"},
        {"verificacoes",
         [&checks](app::QtInteraction& ui) {
             ui.listing(QString::fromUtf8("Verificações do mês"),
                        QString::fromUtf8("VERIFICAÇÕES ENTRE ANEXOS DO MÊS."), checks);
         },
         "Verificações do mês", "VERIFICAÇÕES ENTRE ANEXOS DO MÊS.", checks},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Shown shown = shownBy(c.open, QStringLiteral("TFrmSql_") + c.name);
        EXPECT_EQ(shown.title, QString::fromUtf8(c.title));
        EXPECT_EQ(shown.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(shown.text, c.text);
        EXPECT_TRUE(shown.readOnly);
    }
}
