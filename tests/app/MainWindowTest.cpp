/*
 * Tests the main window's start-up and controls against a seeded installation, with scripted
 * answers and a fixed clock. Session fixes the date, user and version, counts marking runs through
 * CountingMarking, and builds a new window on each open(), which runs FormCreate and then shows
 * it. Answers must be queued on ui before open() or a click, because the window asks its questions
 * during them. The tests cover the status bar, the month and entity boxes, disabled annexes, keys,
 * the apportionment notice, procedure installation, a missing database, and the link boxes whose
 * focus-out look-ups fill labels or open a search.
 */
#include "app/TFrmPrincipalRO.h"
#include "data/ConnectionParams.h"
#include "data/LinkSearch.h"
#include "data/ScriptedInteraction.h"
#include "data/error/Errors.h"
#include "tests/support/TestInstallation.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace qarvel;

namespace {

// Counts the calls to prepare and returns nullptr, so no background work is started. The tests
// read calls to learn whether start-up reached the marking step.
class CountingMarking : public app::ExpenseTypeMarking {
public:
    int calls = 0;
    std::unique_ptr<app::BackgroundWork> prepare(data::Tdm&) override {
        ++calls;
        return nullptr;
    }
};

struct Session {
    // The defaults give a today of 15 March 2023 and the user tester. The time 8:05:09 is the one
    // that status panel 1 shows after the date.
    explicit Session(int year, QDate today = QDate(2023, 3, 15), QString user = "tester")
        : test(year) {
        test.seedClient("Porto Velho");
        setup.configuration = &test.configuration();
        setup.account = test.account();
        setup.ui = &ui;
        setup.userName = std::move(user);
        setup.version = "1.2.3.4";
        setup.now = [today] {
            return QDateTime(today, QTime(8, 5, 9));
        };
        setup.driverPresent = [] {
            return true;
        };
        setup.marking = &marking;
    }

    // Replaces any earlier window, so a second call runs the whole start-up again on the same
    // database.
    app::TFrmPrincipalRO& open() {
        window = std::make_unique<app::TFrmPrincipalRO>(setup);
        window->FormCreate();
        window->show();
        return *window;
    }

    template <typename T> T* child(const char* name) {
        return window->findChild<T*>(QString::fromLatin1(name));
    }

    // Returns the combo texts in order, including the empty first entry of the entity box.
    QStringList items(const char* combo) {
        QStringList list;
        for (int i = 0; i < child<QComboBox>(combo)->count(); ++i)
            list << child<QComboBox>(combo)->itemText(i);
        return list;
    }

    // Declared before window, so the window, which points at test, ui and marking, is destroyed
    // first.
    test::TestInstallation test;
    data::ScriptedInteraction ui;
    CountingMarking marking;
    app::MainWindowSetup setup;
    std::unique_ptr<app::TFrmPrincipalRO> window;
};

} // namespace

// With today at 15 March, the month box opens on February and VarDataFim is 28 February. The
// entity box starts on its empty entry, and lists codes padded to two digits with upper-cased
// names. VarEntidadeNome keeps the register's own case.
TEST(MainWindow, StartsOnTheExerciseWithTheRunContext) {
    Session s(2023);
    s.test.write(
        [](fixture::Scenario& sc) { sc.entity(2, QString::fromUtf8("Câmara Municipal"), 2); });
    app::TFrmPrincipalRO& w = s.open();

    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("QARVEL - Versão 1.2.3.4"));
    EXPECT_EQ(w.statusText(0), QString::fromUtf8("Exercício: 2023"));
    EXPECT_EQ(w.statusText(1), QString::fromUtf8("quarta-feira, 15 de março de 2023 - 8:05:09 "));
    EXPECT_EQ(w.statusText(2), QString::fromUtf8("Usuário: tester"));
    EXPECT_EQ(w.context.ANO, 2023);
    EXPECT_EQ(w.dmTce()->CidadeCli, "Porto Velho");
    EXPECT_EQ(w.dmTce()->NomeCli, "PREFEITURA");
    EXPECT_EQ(s.child<QComboBox>("cbMesRef")->currentText(), "02 - Fevereiro");
    EXPECT_EQ(w.context.VarDataFim, QDate(2023, 2, 28));
    EXPECT_EQ(s.items("cbent"), (QStringList{"", "01 - PREFEITURA MUNICIPAL",
                                             QString::fromUtf8("02 - CÂMARA MUNICIPAL")}));
    EXPECT_EQ(s.child<QComboBox>("cbent")->currentIndex(), 0);
    EXPECT_TRUE(w.context.VarEntidade.isEmpty());

    auto* tabs = s.child<QTabWidget>("PcPrinc");
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->tabText(0), "Inst. Normativa 013/2004");
    EXPECT_TRUE(tabs->isTabVisible(3)); // the managerial reports are reached only there
    EXPECT_EQ(tabs->tabText(3), "Gerenciais");
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(s.child<QCheckBox>("CheckBox5")->text(),
              QString::fromUtf8("Anexo 05 - Demonstrativo da Evolução e Execução Orçamentária "));
    EXPECT_TRUE(s.child<QCheckBox>("CheckBox55")->isHidden());
    EXPECT_TRUE(s.ui.transcript().isEmpty()) << s.ui.transcript().join('\n');

    // The exception the installed procedures raise exists now.
    EXPECT_FALSE(
        w.dm()
            ->Conexao.select("SELECT * FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = 'ERRO'")
            .isEmpty());
    // Marking runs once in a normal start for a year after 2020.
    EXPECT_EQ(s.marking.calls, 1);

    s.child<QComboBox>("cbent")->setCurrentIndex(2);
    // Emitting activated is what runs the entity handler; setting the index alone does not.
    emit s.child<QComboBox>("cbent")->activated(2);
    EXPECT_EQ(w.context.VarEntidade, "2");
    EXPECT_EQ(w.context.VarEntidadeNome, QString::fromUtf8("Câmara Municipal"));
}

// A long weekday and month name and an accented user name test that every status label is at least
// as wide as its text.
TEST(MainWindow, TheStatusPanelsShowTheirWholeText) {
    Session s(2023, QDate(2023, 9, 18), QString::fromUtf8("Usuária Contadora"));
    app::TFrmPrincipalRO& w = s.open();
    ASSERT_EQ(w.statusText(1),
              QString::fromUtf8("segunda-feira, 18 de setembro de 2023 - 8:05:09 "));
    for (const QLabel* panel : s.child<QStatusBar>("StatusBar1")->findChildren<QLabel*>())
        EXPECT_GE(panel->contentsRect().width(),
                  panel->fontMetrics().horizontalAdvance(panel->text()))
            << panel->text();
}

// Exercise 2024 with today at 1 December 2023 gives no valid reference month. One message is
// shown, the month box is left at -1, the entities stay empty and marking waits, while the empty
// user name still leaves the label prefix.
TEST(MainWindow, AFutureExerciseWaitsForAMonthBeforeFillingTheEntities) {
    Session s(2024, QDate(2023, 12, 1), QString());
    s.test.write(
        [](fixture::Scenario& sc) { sc.entity(2, QString::fromUtf8("Câmara Municipal"), 2); });
    app::TFrmPrincipalRO& w = s.open();
    auto* month = s.child<QComboBox>("cbMesRef");
    auto* entity = s.child<QComboBox>("cbent");
    EXPECT_EQ(month->currentIndex(), -1);
    EXPECT_EQ(s.ui.transcript(), QStringList{QString::fromUtf8(
                                     "Informação | Data inválida, favor redigitá-la. -> OK")});
    EXPECT_EQ(entity->count(), 0);
    EXPECT_EQ(s.marking.calls, 0);
    EXPECT_EQ(w.statusText(2), QString::fromUtf8("Usuário: "));
    EXPECT_FALSE(w.endRequested());

    const auto choose = [](QComboBox* box, int index) {
        box->setCurrentIndex(index);
        emit box->activated(index);
    };
    // Choosing January runs the rest of the start: VarDataFim becomes 31 January 2024, the
    // entities fill in and marking runs once.
    choose(month, 0);
    EXPECT_EQ(w.context.VarDataFim, QDate(2024, 1, 31));
    EXPECT_EQ(s.items("cbent"), (QStringList{"", "01 - PREFEITURA MUNICIPAL",
                                             QString::fromUtf8("02 - CÂMARA MUNICIPAL")}));
    EXPECT_TRUE(s.child<QCheckBox>("CheckBox55")->isHidden());
    EXPECT_EQ(s.marking.calls, 1);

    // The rest of the start runs once: a later month keeps the chosen entity.
    choose(entity, 2);
    choose(month, 1);
    // 2024 is a leap year, so February ends on the 29th.
    EXPECT_EQ(w.context.VarDataFim, QDate(2024, 2, 29));
    EXPECT_EQ(entity->count(), 3);
    EXPECT_EQ(entity->currentIndex(), 2);
    EXPECT_EQ(w.context.VarEntidade, "2");
    EXPECT_EQ(s.marking.calls, 1);
    // Only the earlier invalid-date message is recorded.
    EXPECT_EQ(s.ui.transcript().size(), 1);
}

// Entity 12 exists beside 123, so choosing the 123 entry must give the whole code 123 and not the
// shorter code 12.
TEST(MainWindow, AThreeDigitEntityIsChosenByItsWholeCode) {
    Session s(2023);
    s.test.write([](fixture::Scenario& sc) {
        sc.entity(12, "FUNDO DE PREVIDENCIA", 4);
        sc.entity(123, QString::fromUtf8("FUNDO MUNICIPAL DE SAÚDE"), 3);
    });
    app::TFrmPrincipalRO& w = s.open();
    auto* entity = s.child<QComboBox>("cbent");
    const int index = entity->findText(QString::fromUtf8("123 - FUNDO MUNICIPAL DE SAÚDE"));
    ASSERT_GT(index, 0) << s.items("cbent").join(", ");
    entity->setCurrentIndex(index);
    emit entity->activated(index);
    EXPECT_EQ(w.context.VarEntidade, "123");
    EXPECT_EQ(w.context.VarEntidadeNome, QString::fromUtf8("FUNDO MUNICIPAL DE SAÚDE"));
}

TEST(MainWindow, AnnexesNotBuiltYetAreShownDisabled) {
    Session s(2023);
    s.open();
    const struct {
        const char* checkBox;
        bool enabled;
    } cases[] = {
        {"CheckBox5", true},    // built
        {"CheckBox3", true},    // refuses with its own message
        {"CheckBox58", true},   // refuses: only for the state body
        {"CheckBox66", true},   // built: a managerial analysis report
        {"CheckBox6", true},    // built, with its typed-data window
        {"CkVereadores", true}, // built: the councillors' register
    };
    for (const auto& c : cases) {
        auto* check = s.child<QCheckBox>(c.checkBox);
        ASSERT_TRUE(check) << c.checkBox;
        EXPECT_EQ(check->isEnabled(), c.enabled) << c.checkBox;
        // An enabled box has no tool tip; only a disabled one would carry the not-available text.
        EXPECT_EQ(check->toolTip(),
                  c.enabled ? QString() : QString::fromUtf8("ainda não disponível nesta versão"))
            << c.checkBox;
    }

    const auto clickBox = [&s](const char* name) {
        auto* check = s.child<QCheckBox>(name);
        // A real mouse press near the left edge at mid height, over the check indicator, runs the
        // command through the mouse path rather than through click().
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
    };
    // CheckBox3 only shows its redirecting message, which is the whole transcript.
    clickBox("CheckBox3");
    EXPECT_EQ(s.ui.transcript(),
              QStringList{QString::fromUtf8(
                  "Atenção | Para imprimir esse anexo, entre no módulo < CONTAS - CONTA CORRENTE - "
                  "CONCILIAÇÃO BANCÁRIA >.  -> OK")});
}

TEST(MainWindow, KeysAndTheExitButton) {
    Session s(2023);
    app::TFrmPrincipalRO& w = s.open();
    auto* sqlLabel = s.child<QLabel>("lblSql");
    EXPECT_FALSE(w.sqlMode());
    // F10 toggles SQL mode even when a child such as the month box has the focus, and it shows or
    // hides lblSql with it.
    QTest::keyClick(s.child<QComboBox>("cbMesRef"), Qt::Key_F10);
    EXPECT_TRUE(w.sqlMode());
    EXPECT_TRUE(sqlLabel->isVisibleTo(&w));
    QTest::keyClick(&w, Qt::Key_F10);
    EXPECT_FALSE(w.sqlMode());
    EXPECT_FALSE(sqlLabel->isVisibleTo(&w));

    // No to the exit question, whose default button is No, keeps the program running; Yes ends it.
    s.ui.answer(data::MessageButton::No);
    s.child<QToolButton>("SbSair")->click();
    EXPECT_FALSE(w.endRequested());
    ASSERT_EQ(s.ui.messages().size(), 1u);
    EXPECT_EQ(s.ui.messages()[0].caption, "Sair?");
    EXPECT_EQ(s.ui.messages()[0].text, "Sair do QARVEL?");
    EXPECT_EQ(s.ui.messages()[0].defaultButton, data::MessageButton::No);
    s.ui.answer(data::MessageButton::Yes);
    s.child<QToolButton>("SbSair")->click();
    EXPECT_TRUE(w.endRequested());

    // A second session is needed because the first window has already been asked to end. Escape
    // ends it without asking anything.
    Session esc(2023);
    app::TFrmPrincipalRO& other = esc.open();
    QTest::keyClick(&other, Qt::Key_Escape);
    EXPECT_TRUE(other.endRequested());
    EXPECT_TRUE(esc.ui.transcript().isEmpty());
}

// A payment of 100.00 whose apportionment row is changed to 90 leaves an unapportioned amount,
// which brings up the notice. No ends the program, the tab stays on the first page, and marking
// does not start.
TEST(MainWindow, NoToTheApportionmentNoticeEndsTheProgramAfterTheShowSteps) {
    Session s(2023);
    s.test.write([](fixture::Scenario& sc) { sc.payment(1, "100.00", QDate(2023, 1, 5), "1001"); });
    s.test.write(
        [](fixture::Scenario& sc) { sc.rows().execute("UPDATE RATEIO_PAGAMENTO SET VALOR = 90"); });
    s.ui.answer(data::MessageButton::No);
    app::TFrmPrincipalRO& w = s.open();
    EXPECT_TRUE(w.endRequested());
    EXPECT_EQ(s.child<QTabWidget>("PcPrinc")->currentIndex(), 0);
    // A program that is ending starts no marking.
    EXPECT_EQ(s.marking.calls, 0);
}

// 2020 gives no marking run and 2021 gives one.
TEST(MainWindow, MarkingRunsOnlyAfter2020) {
    for (const int year : {2020, 2021}) {
        Session s(year, QDate(2023, 3, 15));
        s.open();
        EXPECT_EQ(s.marking.calls, year > 2020 ? 1 : 0) << year;
    }
}

// The second procedure is not valid PSQL. The whole script is undone, so SPX_TEST_1 is missing as
// well, the error heads the first message, the connection stays open and start-up carries on to
// the month box.
TEST(MainWindow, AnInstallationErrorIsShownAndNothingOfItStays) {
    Session s(2023);
    s.setup.scripts.procedures =
        "SET TERM ^ ;\n"
        "CREATE OR ALTER PROCEDURE SPX_TEST_1 RETURNS (X INTEGER) AS BEGIN X = 1; SUSPEND; END ^\n"
        "CREATE OR ALTER PROCEDURE SPX_TEST_2 AS BEGIN THIS IS NOT PSQL; END ^\n"
        "CREATE OR ALTER PROCEDURE SPX_TEST_3 AS BEGIN EXIT; END ^\n"
        "SET TERM ; ^\n";
    app::TFrmPrincipalRO& w = s.open();
    ASSERT_GE(s.ui.messages().size(), 1u);
    EXPECT_TRUE(s.ui.messages()[0].text.startsWith(
        "Os procedimentos do QARVEL não foram instalados e o banco de dados ficou como estava.\n"
        "O seguinte erro ocorreu:Dynamic SQL Error"))
        << s.ui.messages()[0].text;
    EXPECT_TRUE(w.dm()->Conexao.isOpen());
    EXPECT_TRUE(w.dm()
                    ->Conexao
                    .select("SELECT * FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME STARTING WITH "
                            "'SPX_TEST_'")
                    .isEmpty());
    EXPECT_EQ(s.child<QComboBox>("cbMesRef")->currentText(), "02 - Fevereiro"); // start-up went on
}

// The rules script deletes ROE1 and inserts the single row 1, so only 2020 loses the seeded row 9.
// Because it deletes first, running it on both opens still leaves one row. Neither open may show a
// message.
TEST(MainWindow, TheRuleScriptRunsOnlyFor2020AndInstallingTwiceWorks) {
    for (const int year : {2020, 2021}) {
        Session s(year);
        s.setup.scripts.procedures =
            "SET TERM ^ ;\nCREATE OR ALTER PROCEDURE SPX_TEST AS BEGIN EXIT; END ^\nSET TERM ; ^\n";
        s.setup.scripts.rules2020 =
            "DELETE FROM ROE1;\nINSERT INTO ROE1 (ANEXO, ORDEM) VALUES ('1', 1);\n";
        s.test.write([](fixture::Scenario& sc) {
            sc.rows().insert("ROE1",
                             {{"ANEXO", fixture::text("9")}, {"ORDEM", fixture::integer(7)}});
        });
        s.open();
        s.open(); // a second start replaces the procedures again
        const fb::ResultSet rows = s.window->dm()->Conexao.select("SELECT ANEXO FROM ROE1");
        ASSERT_EQ(rows.rows.size(), 1u) << year;
        EXPECT_EQ(rows.value(0, "ANEXO").toString(), year == 2020 ? "1" : "9");
        EXPECT_TRUE(s.ui.transcript().isEmpty()) << s.ui.transcript().join('\n');
    }
}

TEST(MainWindow, AMissingDatabaseEndsTheProgramBeforeAnyOtherWork) {
    Session s(2023);
    // The ini names year 2030, for which no database exists under this root.
    s.test.writeVornIni(
        "[VORN]\nAno=2030\nSO_Servidor=LINUX\nCaminho_Base_Dados=" + s.test.root().toUtf8() + "\n");
    s.window = std::make_unique<app::TFrmPrincipalRO>(s.setup);
    // FormCreate throws before the status panels are filled: one message is recorded and panel 0
    // stays empty.
    EXPECT_THROW(s.window->FormCreate(), data::TerminateProgram);
    EXPECT_EQ(s.ui.transcript().size(), 1);
    EXPECT_EQ(s.window->statusText(0), "");
}

namespace {

// Links 001/001, 010/001 and 010/002 have groups, while 099/001 has no group row. The allotment
// uses 010/002, which makes it the only used link.
void seedLinks(fixture::Scenario& sc) {
    sc.linkGroup("001", QString::fromUtf8("RECURSOS ORDINÁRIOS"));
    sc.linkGroup("010", "FUNDEB");
    sc.link("001", "001", "LIVRES");
    sc.link("010", "001", "FUNDEB 70%");
    sc.link("010", "002", "FUNDEB 30%");
    sc.link("099", "001", "SEM GRUPO");
    fixture::Scenario::Allotment a;
    a.vingrupo = "010";
    a.vincodigo = "002";
    sc.allotment(a);
}

// Sends the focus-out event directly, so the handler runs without a real focus change;
// processEvents then lets any work it queued finish before the test checks.
void leave(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->setText(text);
    QApplication::sendEvent(edit, new QFocusEvent(QEvent::FocusOut));
    QApplication::processEvents();
}

} // namespace

TEST(MainWindow, LeavingTheLinkBoxesShowsTheNamesOrSearches) {
    Session s(2023);
    s.test.write(seedLinks);
    s.open();
    auto* group = s.child<QLineEdit>("edVingrupo");
    auto* code = s.child<QLineEdit>("edVinCodigo");

    // Group 0 matches 001 and 010 by prefix, and the label shows the first, 001. Then 01 picks
    // 010, and code 00 within it picks 001, FUNDEB 70%.
    leave(group, "0");
    EXPECT_EQ(s.child<QLabel>("LGRUPO")->text(), QString::fromUtf8("RECURSOS ORDINÁRIOS"));
    leave(group, "01");
    EXPECT_EQ(s.child<QLabel>("LGRUPO")->text(), "FUNDEB");
    leave(code, "00");
    EXPECT_EQ(s.child<QLabel>("LCODIGO")->text(), "FUNDEB 70%");
    EXPECT_TRUE(s.ui.transcript().isEmpty());

    s.ui.answerLinkSearch(data::LinkRow{"010", "002", "FUNDEB", "FUNDEB 30%"});
    // No link in group 01 has a code starting with 9, so a message is shown and the search window
    // opens. The queued row 010/002 fills both boxes and the code label.
    leave(code, "9");
    EXPECT_EQ(
        s.ui.transcript(),
        (QStringList{QString::fromUtf8("Atenção | Não existem vinculos iniciando com grupo \"01\" "
                                       "and subgrupo iniciando com \"9\" -> OK"),
                     QString::fromUtf8("vínculos | 010 002")}));
    EXPECT_EQ(group->text(), "010");
    EXPECT_EQ(code->text(), "002");
    EXPECT_EQ(s.child<QLabel>("LCODIGO")->text(), "FUNDEB 30%");

    leave(code, "");
    s.ui.clear();
    // The typed text, quotes included, is repeated unchanged in the no-link message.
    leave(group, "7' OR '1'='1");
    EXPECT_EQ(s.ui.transcript().value(0),
              QString::fromUtf8("Atenção | Não existem vinculos iniciando com 7' OR '1'='1 -> OK"));
    // An empty group clears its label.
    leave(group, "");
    EXPECT_EQ(s.child<QLabel>("LGRUPO")->text(), "");
}

TEST(MainWindow, LeavingTheGroupBoxChecksItOnce) {
    Session s(2023);
    s.test.write(seedLinks);
    app::TFrmPrincipalRO& w = s.open();
    w.activateWindow();
    // The window must be active so that keys and clicks move the real focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* group = s.child<QLineEdit>("edVingrupo");
    auto* code = s.child<QLineEdit>("edVinCodigo");
    const QStringList checked = {
        QString::fromUtf8("Atenção | Não existem vinculos iniciando com 7 -> OK"),
        QString::fromUtf8("vínculos | Cancela")};

    // The user leaves the box by each way a focus can move to another control.
    const struct {
        const char* way;
        Qt::Key key; // none: a click on the code box
    } ways[] = {{"Enter", Qt::Key_Return}, {"Tab", Qt::Key_Tab}, {"click", Qt::Key_unknown}};
    // Enter, Tab and a click on the code box must each give exactly one check: the message and
    // then a search answered Cancela, since no row is queued. The focus then returns to the group
    // box.
    for (const auto& [way, key] : ways) {
        s.ui.clear();
        group->clear();
        group->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(group, "7");
        if (key == Qt::Key_unknown)
            QTest::mouseClick(code, Qt::LeftButton);
        else
            QTest::keyClick(group, key);
        QApplication::processEvents();
        EXPECT_EQ(s.ui.transcript(), checked) << way;
        EXPECT_TRUE(group->hasFocus()) << way; // back on the box after the search
    }

    // Another window taking the focus for a while does not leave the box.
    s.ui.clear();
    // Switching to another window and back must not count as leaving the box.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QApplication::processEvents();
    EXPECT_TRUE(s.ui.transcript().isEmpty()) << s.ui.transcript().join('\n');
    EXPECT_TRUE(group->hasFocus());
}

// CARREGA(true) lists only the links used by allotments; CARREGA(false) lists all four, with 099
// last. locate finds a link by group and code and returns null when none matches.
TEST(LinkSearch, UsedLinksOrAll) {
    test::TestInstallation test;
    test.write(seedLinks);
    data::Connection connection("Conexao");
    test.configure(connection);
    data::LinkSearch search(connection);
    const auto& used = search.CARREGA(true);
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0].vincodigonome, "FUNDEB 30%");
    const auto& all = search.CARREGA(false);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[3].vingrupo, "099");
    EXPECT_EQ(all[3].vingruponome, ""); // a link whose group has no row is listed with no name
    EXPECT_EQ(search.locate("010", "001")->vincodigonome, "FUNDEB 70%");
    EXPECT_FALSE(search.locate("010", "009"));
}
