// The main window's month tools and republishing from the window: what changed since the last
// publication is listed in the question, an edit of the month's data after publishing is told,
// the checks and the history show in the listing window.
#include "app/TFrmPrincipalRO.h"
#include "data/ScriptedInteraction.h"
#include "sql/InstallationScript.h"
#include "tests/support/TestInstallation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace qarvel;

namespace {

// Adds one commitment on ficha 1 dated 10 March 2023, so it falls in March. Each call needs its
// own pkemp: the office starts with pkemp 1 at 100.00, and the test later adds pkemp 2 at 25.00,
// which raises the month's total to 125.00.
void commitment(fixture::Scenario& s, int pkemp, const char* value) {
    fixture::Scenario::Commitment e;
    e.pkemp = pkemp;
    e.ficha = 1;
    e.value = value;
    e.date = QDate(2023, 3, 10);
    s.commitment(e);
}

// Builds a 2023 installation with one entity, one unit, an allotment on ficha 1 and one March
// commitment, then opens the main window over it.
struct Office {
    Office() : test(2023) {
        test.write([](fixture::Scenario& s) {
            s.client(2023, "Porto Velho", "RO", "PREFEITURA");
            s.entity(1, "PREFEITURA MUNICIPAL", 1);
            s.unit("01", "002", "01", "0100201", "GABINETE");
            fixture::Scenario::Allotment a;
            a.ficha = 1;
            a.dotac = "1234.56";
            s.allotment(a);
            commitment(s, 1, "100.00");
        });
        setup.configuration = &test.configuration();
        setup.account = test.account();
        setup.ui = &ui;
        setup.version = "1.0.0.1";
        setup.scripts = {sql::installationScript(), sql::rules2020Script()};
        // A fixed clock gives every run the same date and time, 15 April 2023 at 09:00.
        setup.now = [] {
            return QDateTime(QDate(2023, 4, 15), QTime(9, 0));
        };
        setup.driverPresent = [] {
            return true;
        };
        // The screen presenter is replaced by one that does nothing, so a report that would be
        // previewed opens no window and the test does not wait on it.
        setup.installDevices = [](report::Report& report, QWidget*) {
            report.setScreenPresenter([](report::Report&, const report::PageSet&) {});
        };
        // FormCreate runs after construction; the window is then shown so its buttons and check
        // boxes can be found and clicked.
        window = std::make_unique<app::TFrmPrincipalRO>(setup);
        window->FormCreate();
        window->show();
    }

    void annex05() {
        // The observation answer is queued before the click, so it is ready when clicking
        // CheckBox5 asks for it.
        ui.answerObservation({std::nullopt, false, true});
        window->findChild<QCheckBox*>("CheckBox5")->click();
    }
    void click(const char* button) { window->findChild<QPushButton*>(button)->click(); }

    // The last listing window's text, and its caption.
    QString lastListing(QString* caption = nullptr) const {
        // Walks the events from newest to oldest, so the first SqlListing met is the last one
        // shown. With none it returns an empty string and leaves caption untouched.
        for (auto event = ui.events().rbegin(); event != ui.events().rend(); ++event)
            if (event->kind == data::ScriptedInteraction::Event::Kind::SqlListing) {
                if (caption)
                    *caption = event->message.caption;
                return event->text;
            }
        return QString();
    }
    QString questionText(const char* id) const {
        QString text;
        // Each match overwrites text, so the last message with that id wins; with no match the
        // result is empty.
        for (const data::Message& message : ui.messages())
            if (message.id == QLatin1String(id))
                text = message.text;
        return text;
    }
    int archived() const {
        // Counts the JSON files in the March Annex 05 history folder; the test expects one more
        // file after each publication.
        return int(QDir(test.root() + "ANEXOS/2023/HISTORICO/05_IN13_03")
                       .entryList({"*.json"}, QDir::Files)
                       .size());
    }

    test::TestInstallation test;
    data::ScriptedInteraction ui;
    app::MainWindowSetup setup;
    std::unique_ptr<app::TFrmPrincipalRO> window;
};

} // namespace

TEST(MonthTools, RepublishingFromTheWindowShowsWhatChanged) {
    Office office;
    // The first publication is answered Yes, so one file is archived.
    office.ui.answer(data::question::Publish, data::MessageButton::Yes);
    office.annex05();
    EXPECT_EQ(office.archived(), 1) << office.ui.transcript().join('\n').toStdString();

    // Republishing an unchanged month is asked about and answered No. The question must say
    // nothing changed in the printed lines, and the archive stays at one file.
    office.ui.answer("republicar", data::MessageButton::No);
    office.annex05();
    EXPECT_TRUE(office.questionText("republicar").contains("nada mudou nas linhas impressas"))
        << office.ui.transcript().join('\n').toStdString();
    EXPECT_EQ(office.archived(), 1);

    // The extra 25.00 commitment raises March from 100,00 to 125,00. Both the question and the
    // notice must show the new total with a decimal comma, and the No answer still archives
    // nothing.
    office.test.write([](fixture::Scenario& s) { commitment(s, 2, "25.00"); });
    office.annex05();
    const QString question = office.questionText("republicar");
    EXPECT_TRUE(question.contains("Alterada: ")) << question.toStdString();
    EXPECT_TRUE(question.contains("125,00")) << question.toStdString();
    EXPECT_TRUE(office.ui.notices().join('\n').contains(
        QString::fromUtf8("Empenhos do mês: publicado 100,00; agora 125,00")))
        << office.ui.transcript().join('\n').toStdString();
    EXPECT_EQ(office.archived(), 1);

    // Only a Yes to the republish question adds the second archived file.
    office.ui.answer("republicar", data::MessageButton::Yes);
    office.annex05();
    EXPECT_EQ(office.archived(), 2);

    // The history listing names Annex 05 once per archived publication, which makes two here.
    office.click("btnHistoricoMes");
    QString caption;
    const QString history = office.lastListing(&caption);
    EXPECT_EQ(caption, QString::fromUtf8("PUBLICAÇÕES DO MÊS NO PORTAL DA TRANSPARÊNCIA."));
    EXPECT_TRUE(history.startsWith(QString::fromUtf8("Publicações de 03/2023")))
        << history.toStdString();
    EXPECT_EQ(history.count("05_IN13 - Anexo 05"), 2) << history.toStdString();
}

TEST(MonthTools, TheChecksShowWithTheirStatementsAndNeedAMonth) {
    Office office;
    // Index -1 leaves no month chosen. The check then asks for one and opens no listing.
    office.window->findChild<QComboBox*>("cbMesRef")->setCurrentIndex(-1);
    office.click("btnVerificarMes");
    EXPECT_TRUE(office.lastListing().isEmpty());
    ASSERT_FALSE(office.ui.messages().empty());
    EXPECT_EQ(office.ui.messages().back().text,
              QString::fromUtf8("Escolha o Mês Referente para verificar os anexos!"));

    // Index 2 selects the third month; the heading checked below confirms it is Março/2023.
    office.window->findChild<QComboBox*>("cbMesRef")->setCurrentIndex(2);
    office.click("btnVerificarMes");
    QString caption;
    const QString table = office.lastListing(&caption);
    EXPECT_EQ(caption, QString::fromUtf8("VERIFICAÇÕES ENTRE ANEXOS DO MÊS."));
    ASSERT_FALSE(table.isEmpty()) << office.ui.transcript().join(QChar(10)).toStdString();
    EXPECT_TRUE(table.startsWith(
        QString::fromUtf8("Verificações entre os anexos de Março/2023 - todas as entidades")))
        << table.toStdString();
    EXPECT_TRUE(table.contains("[Confere] Anexo 01: ")) << table.toStdString();
    // Each check's line must be followed by its statement, indented four spaces and labelled "SQL:
    // ".
    EXPECT_TRUE(table.contains("    SQL: ")) << table.toStdString();
}
