/*
 * Tests the analytics access as the program's windows use it. Showing the main window sends a page
 * view, and a silent endpoint or a down network must not delay the window or the exit, nor show
 * anything. A missing property identifier disables sending and makes direct hits throw, and the
 * please-wait window sends nothing. Program builds the access over a bare VORN.INI with no
 * database. Session builds it over a seeded test installation, with a main-window setup pointing
 * at it. Several tests compare VORN.INI with a copy taken beforehand, because a client that is
 * used appends an [analytics] section.
 */
#include "analytics/TrackedForm.h"
#include "analytics/AnalyticsAccess.h"
#include "app/TFrmPrincipalRO.h"
#include "app/TfrmAguardeVista.h"
#include "data/ScriptedInteraction.h"
#include "data/error/Errors.h"
#include "tests/analytics/FakeNetwork.h"
#include "tests/analytics/HitServer.h"
#include "tests/support/TestInstallation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

using namespace qarvel;
using test::HitServer;

namespace {

// A file that cannot be opened reads as empty, so comparisons still run.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The exact bytes the first use of the client appends to VORN.INI, in the file's CRLF line
// endings.
const QByteArray kFirstRunSection =
    "\r\n[analytics]\r\ncidade=\r\nestado=\r\npais=Brasil\r\nfirst_open=N\r\n";

// The access as the program entry makes it, over a VORN.INI of its own; no database.
struct Program {
    Program(const QString& propertyId, const QString& endpoint)
        : configuration(data::Configuration::Environment{
              dir.file("qarvel"), {}, {}, data::PathStyle::Posix}) {
        QFile file(dir.file("Vorn.ini"));
        file.open(QIODevice::WriteOnly);
        file.write("[VORN]\r\nAno=2023\r\n");
        file.close();
        vornBefore = vorn();
        // The access takes ownership of its fake network. Here it is never reached from the test.
        access = std::make_unique<analytics::AnalyticsAccess>(
            analytics::AnalyticsSettings{propertyId, endpoint}, configuration,
            QStringLiteral("1.2.3.4"), std::make_unique<qarvel::test::FakeNetwork>());
    }

    QByteArray vorn() const { return readFile(configuration.vornIniPath()); }

    // `dir` is declared before `configuration`, whose initialiser uses it.
    qarvel::test::TempDir dir;
    data::Configuration configuration;
    std::unique_ptr<analytics::AnalyticsAccess> access;
    QByteArray vornBefore;
};

struct Session {
    Session(const QString& propertyId, const QString& endpoint) {
        test.seedClient("Porto Velho");
        // The raw pointer is taken before the unique_ptr moves into the access. It stays valid
        // only until release() resets the access.
        auto fake = std::make_unique<qarvel::test::FakeNetwork>();
        network = fake.get();
        access = std::make_unique<analytics::AnalyticsAccess>(
            analytics::AnalyticsSettings{propertyId, endpoint}, test.configuration(),
            QStringLiteral("1.2.3.4"), std::move(fake));
        setup.configuration = &test.configuration();
        setup.account = test.account();
        setup.ui = &ui;
        setup.userName = "tester";
        setup.version = "1.2.3.4";
        // A fixed date and time, so the window sees the same moment on every run.
        setup.now = [] {
            return QDateTime(QDate(2023, 3, 15), QTime(8, 5, 9));
        };
        setup.driverPresent = [] {
            return true;
        };
        setup.analytics = access.get();
        // Taken after the access exists but before any window, so the copy shows what the window
        // itself adds.
        vornBefore = vorn();
    }

    // Creates the main window and returns how long showing it took.
    qint64 showMainWindow() {
        // FormCreate runs before the timer starts, so only showing and the event pass are timed.
        window = std::make_unique<app::TFrmPrincipalRO>(setup);
        window->FormCreate();
        QElapsedTimer timer;
        timer.start();
        window->show();
        QApplication::processEvents();
        return timer.elapsed();
    }

    // Closes the program's side: the window, then the client. Returns the client's part.
    qint64 release() {
        // The window goes first because setup.analytics points at the access. Only the access's
        // teardown is timed.
        window.reset();
        QElapsedTimer timer;
        timer.start();
        access.reset();
        return timer.elapsed();
    }

    QByteArray vorn() const { return readFile(test.configuration().vornIniPath()); }

    // Declared before the members that refer to its configuration and account.
    qarvel::test::TestInstallation test{2023};
    qarvel::test::FakeNetwork* network = nullptr; // owned by the access
    data::ScriptedInteraction ui;
    std::unique_ptr<analytics::AnalyticsAccess> access;
    app::MainWindowSetup setup;
    std::unique_ptr<app::TFrmPrincipalRO> window;
    QByteArray vornBefore;
};

} // namespace

TEST(TrackedForm, ShowingTheMainWindowSendsAPageView) {
    HitServer server;
    Session s("G-TEST123", server.endpoint());
    s.showMainWindow();
    ASSERT_TRUE(server.waitForHits(1));
    const test::ReceivedHit hit = server.hits().front();
    EXPECT_EQ(hit.param("en"), "page_view");
    EXPECT_EQ(hit.param("dl"), "TFrmPrincipalRO");
    EXPECT_EQ(hit.param("dt"), "TFrmPrincipalRO");
    EXPECT_EQ(hit.param("tid"), "G-TEST123");
    EXPECT_EQ(hit.param("an"), "Contas 1.2.3.4");
    EXPECT_EQ(hit.param("geoid"), ",,Brasil");
    // The user identifier is not sent at all: param() reports a missing name as "<absent>".
    EXPECT_EQ(hit.param("uid"), "<absent>");
    // The first page view appends the first-run section once. The same comparison after the second
    // show proves it is not appended again.
    EXPECT_EQ(s.vorn(), s.vornBefore + kFirstRunSection);
    EXPECT_TRUE(s.ui.transcript().isEmpty()) << s.ui.transcript().join('\n').toStdString();

    // Showing the window again is another page view of the same client.
    s.window->hide();
    s.window->show();
    ASSERT_TRUE(server.waitForHits(2));
    EXPECT_EQ(server.hits()[1].param("cid"), hit.param("cid"));
    EXPECT_EQ(s.vorn(), s.vornBefore + kFirstRunSection);
}

TEST(TrackedForm, AnEndpointThatNeverAnswersDelaysNeitherTheWindowNorTheExit) {
    HitServer server(HitServer::Mode::Silent);
    Session s("G-TEST123", server.endpoint());
    // The show must not wait for an endpoint that never answers. Waiting for the hit makes the
    // release below face a hit in flight.
    EXPECT_LT(s.showMainWindow(), 1500);
    ASSERT_TRUE(server.waitForHits(1));
    EXPECT_LT(s.release(), 1500);
}

TEST(TrackedForm, OfflineNothingIsSentAndNothingShown) {
    HitServer server;
    Session s("G-TEST123", server.endpoint());
    s.network->up = false;
    s.showMainWindow();
    s.release();
    // Release and the pause give any hit thread time to connect, so zero connections means nothing
    // was attempted.
    QThread::msleep(200);
    EXPECT_EQ(server.connections(), 0);
    EXPECT_TRUE(s.ui.transcript().isEmpty()) << s.ui.transcript().join('\n').toStdString();
}

TEST(TrackedForm, WithoutAnIdentifierWindowsSendNothingAndAskedHitsFail) {
    HitServer server;
    Session s("", server.endpoint());
    s.showMainWindow();
    // With no identifier the client is never used, so VORN.INI is left as it was.
    EXPECT_EQ(s.vorn(), s.vornBefore);
    EXPECT_TRUE(s.ui.transcript().isEmpty()) << s.ui.transcript().join('\n').toStdString();
    EXPECT_FALSE(s.access->enabled());
    try {
        // Asking the access for its client directly still yields one, and its hit fails with the
        // missing-identifier error.
        s.access->client().PageView("TFrmPrincipalRO", "TFrmPrincipalRO");
        ADD_FAILURE() << "no error";
    } catch (const data::AppError& error) {
        EXPECT_EQ(error.text(), QString::fromUtf8("Google Property ID \"TID\" não informado!"));
    }
    s.release();
    QThread::msleep(200);
    EXPECT_EQ(server.connections(), 0);
}

TEST(TrackedForm, ThePleaseWaitWindowSendsNothing) {
    HitServer server;
    Program s("G-TEST123", server.endpoint());
    {
        // The please-wait window receives the access. Its scope ends before the access is reset,
        // so it is destroyed first.
        app::TfrmAguardeVista wait(QStringLiteral("Gerando Anexo 05"), s.access.get());
        wait.show();
        QApplication::processEvents();
    }
    s.access.reset();
    QThread::msleep(200);
    EXPECT_EQ(server.connections(), 0);
    // The client was never needed, so VORN.INI is untouched.
    EXPECT_EQ(s.vorn(), s.vornBefore);
}

TEST(TrackedForm, EveryCallOfTheAccessSetsTheProgramAndClearsTheUser) {
    HitServer server;
    Program s("G-TEST123", server.endpoint());
    // client() is called once here and again below. Each call hands back the same object with the
    // program's name and version restored and the user cleared.
    analytics::IGoogleAnalytics& client = s.access->client();
    client.AppInfo().setAppName("Outro");
    client.setUserID("MASTER");
    EXPECT_EQ(&s.access->client(), &client);
    EXPECT_EQ(client.AppInfo().AppName(), "Contas");
    EXPECT_EQ(client.AppInfo().AppVersion(), "1.2.3.4");
    EXPECT_EQ(client.UserID(), "");
}
