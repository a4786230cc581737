/*
 * Tests the analytics client against a loopback HitServer that records every request it receives.
 * The tests check parameter order and values, headers, session flags, the counter shared across
 * threads, and how long releasing the client waits for hits in flight. Each test builds a Client
 * fixture, which writes a VORN.INI and gives the client a fake network and a controllable clock
 * through its context. The test then calls hit methods and waits on the server for the expected
 * count before reading hits. A check that nothing was sent waits for release plus a short sleep,
 * because hits go out on other threads after the call returns.
 */
#include "analytics/TGoogleAnalytics.h"
#include "data/error/Errors.h"
#include "tests/analytics/FakeNetwork.h"
#include "tests/analytics/HitServer.h"
#include "tests/support/TempDir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QSysInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

using namespace qarvel;
using analytics::Params;
using test::HitServer;
using test::ReceivedHit;

namespace {

// The fixed start of the clock, in seconds. It reappears in the expected cid suffix and in sid, so
// changing it means changing those expectations.
constexpr qint64 kStart = 1700000000;

// Members are declared before `client`, so they are built before it and destroyed after it. The
// context's pointer to `network` and the clock lambda capturing `this` rely on that order.
struct Client {
    explicit Client(const QString& endpoint, const QString& propertyId = "G-TEST123")
        : vornIni(dir.file("Vorn.ini")) {
        QFile file(vornIni);
        file.open(QIODevice::WriteOnly);
        // Gives the client a minimal VORN.INI with only the [VORN] section, so each test starts
        // from the same file.
        file.write("[VORN]\r\nAno=2023\r\n");
        file.close();
        analytics::ClientContext context;
        context.vornIniPath = vornIni;
        context.endpoint = endpoint;
        context.network = &network;
        // On any thread but the application's, the lambda first sleeps hitClockDelayMs. It then
        // returns `clock`, so the test thread can move the clock before a hit thread reads it.
        // Both values are atomics for that reason.
        context.now = [this] {
            if (QThread::currentThread() != qApp->thread())
                QThread::msleep(hitClockDelayMs);
            return clock.load();
        };
        client = std::make_unique<analytics::TGoogleAnalytics>(propertyId, QString(),
                                                               std::move(context));
        client->AppInfo().setAppName("Contas");
        client->AppInfo().setAppVersion("8.25.25.111");
    }

    // Ends the client as the program does: hits in flight get their grace period.
    qint64 release() {
        // Only the client's destructor is timed, so the result is the wait for hits in flight.
        QElapsedTimer timer;
        timer.start();
        client.reset();
        return timer.elapsed();
    }

    test::TempDir dir;
    QString vornIni;
    test::FakeNetwork network;
    std::atomic<qint64> clock{kStart};
    // Holds up hit threads where they read the clock, letting the caller run ahead.
    std::atomic<int> hitClockDelayMs{0};
    std::unique_ptr<analytics::TGoogleAnalytics> client;
};

// Keeps the pairs' order and any repeated names, so the result can be compared against an exact
// sequence.
QStringList names(const Params& params) {
    QStringList list;
    for (const auto& pair : params)
        list << pair.first;
    return list;
}

// The expected "sr" is in physical pixels: a 1280x720 screen at ratio 1.5 gives "1920x1080". It
// needs a QGuiApplication with a primary screen.
QString expectedScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen->size() * screen->devicePixelRatio();
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

} // namespace

TEST(TGoogleAnalytics, PageViewSendsTheParametersInOrder) {
    HitServer server;
    Client c(server.endpoint());
    // The title mixes accents with &, /, =, #, + and spaces. query() percent-decodes, so dt must
    // come back exactly equal, which checks the encoding round trip.
    const QString title = QString::fromUtf8("Relatório & Anexo 5/6 = ação #1+2");
    c.client->PageView("TFrmPrincipalRO", title);
    ASSERT_TRUE(server.waitForHits(1));

    const ReceivedHit hit = server.hits().front();
    EXPECT_EQ(hit.path(), "/g/collect");
    // The whole list is compared, so an added, dropped or reordered parameter fails here.
    EXPECT_EQ(names(hit.query()),
              (QStringList{"v",   "tid",   "cid", "ul",  "sr",  "uap", "uapv", "an",
                           "ds",  "geoid", "de",  "sd",  "gtm", "uaw", "_s",   "sid",
                           "sct", "seg",   "_ee", "_ss", "en",  "dl",  "dt"}));
    const QString cid = hit.param("cid");
    // First digit 1–7, then nine digits 0–8, then a dot and the clock's seconds at creation. With
    // the fixed clock the suffix is always 1700000000.
    EXPECT_TRUE(QRegularExpression("^[1-7][0-8]{9}\\.1700000000$").match(cid).hasMatch()) << cid;
    EXPECT_EQ(cid, c.client->ClienteID());
    const std::vector<std::pair<QString, QString>> expected{
        {"v", "2"},
        {"tid", "G-TEST123"},
        {"ul", "pt-br"},
        {"sr", expectedScreen()},
        {"uap", QSysInfo::prettyProductName()},
        {"an", "Contas 8.25.25.111"},
        {"ds", "app"},
        {"geoid", ",,Brasil"},
        {"de", "UTF-8"},
        {"sd", QStringLiteral("%1-bits").arg(QGuiApplication::primaryScreen()->depth())},
        {"gtm", "2oeb90"},
        {"uaw", "0"},
        {"_s", "1"},
        {"sid", "1700000000"},
        {"sct", "1"},
        {"seg", "1"},
        {"_ee", "1"},
        {"_ss", "1"},
        {"en", "page_view"},
        {"dl", "TFrmPrincipalRO"},
        {"dt", title}};
    for (const auto& [name, value] : expected)
        EXPECT_EQ(hit.param(name), value) << name.toStdString();
    // The version string depends on the machine, so only its presence is checked.
    EXPECT_FALSE(hit.param("uapv").isEmpty());
    // The last hit time is the clock reading the hit used, here the unchanged kStart.
    EXPECT_EQ(c.client->LastHitTime(), kStart);
}

TEST(TGoogleAnalytics, SendsTheHeadersOfTheCollector) {
    HitServer server;
    Client c(server.endpoint());
    c.client->PageView("TFrmPrincipalRO", "TFrmPrincipalRO");
    ASSERT_TRUE(server.waitForHits(1));

    const ReceivedHit hit = server.hits().front();
    // The request line fixes the method, the path and the order of the first three parameters.
    EXPECT_TRUE(hit.requestLine.startsWith("GET /g/collect?v=2&tid=G-TEST123&cid="))
        << hit.requestLine.toStdString();
    // header() matches names in any letter case, so these lowercase names also match headers sent
    // capitalised.
    const std::vector<std::pair<QByteArray, QByteArray>> expected{
        {"authority", "127.0.0.1"},
        {"accept", "*/*"},
        {"accept-language", "pt-BR,pt;q=0.9,en-US;q=0.8,en;q=0.7"},
        {"content-length", "0"},
        {"sec-ch-ua", "\"Contas\";v=\"8.25.25.111\""},
        {"sec-ch-ua-mobile", "?0"},
        {"sec-ch-ua-platform", "\"Windows\""},
        {"sec-fetch-mode", "no-cors"},
        {"sec-fetch-site", "cross-site"}};
    for (const auto& [name, value] : expected)
        EXPECT_EQ(hit.header(name), value) << name.toStdString();
}

TEST(TGoogleAnalytics, UserIdentifierFollowsTheClientIdentifier) {
    HitServer server;
    Client c(server.endpoint());
    c.client->setUserID("joana");
    c.client->PageView("A", "B");
    ASSERT_TRUE(server.waitForHits(1));
    const QStringList sent = names(server.hits().front().query());
    // The user identifier is inserted right after cid; the other parameters keep their places.
    EXPECT_EQ(sent.mid(0, 5), (QStringList{"v", "tid", "cid", "uid", "ul"}));
    EXPECT_EQ(server.hits().front().param("uid"), "joana");
}

TEST(TGoogleAnalytics, SessionStartMarksOnlyTheFirstHitOfASecond) {
    HitServer server;
    Client c(server.endpoint());
    // Each hit thread waits 50 ms before reading the clock. Hits 1 and 2 still read kStart, since
    // the clock moves only after the second has arrived, and hit 3 reads kStart+1.
    c.hitClockDelayMs = 50;
    c.client->PageView("A", "1");
    ASSERT_TRUE(server.waitForHits(1));
    c.client->PageView("A", "2");
    ASSERT_TRUE(server.waitForHits(2));
    c.clock = kStart + 1;
    c.client->PageView("A", "3");
    ASSERT_TRUE(server.waitForHits(3));

    // Keyed by title: _ss is 1 for the first hit of a second, 0 for a later hit in the same
    // second, and 1 again once the second changes.
    QMap<QString, QString> ssByTitle;
    for (const ReceivedHit& hit : server.hits())
        ssByTitle[hit.param("dt")] = hit.param("_ss");
    EXPECT_EQ(ssByTitle, (QMap<QString, QString>{{"1", "1"}, {"2", "0"}, {"3", "1"}}));
}

TEST(TGoogleAnalytics, NothingIsSentForMasterOrWhenOffline) {
    struct Case {
        const char* name;
        QString user;
        bool online;
    };
    // The padded case shows that surrounding spaces do not get a master user past the check. The
    // offline case turns the fake network down.
    for (const Case& test : {Case{"master", "MASTER", true},
                             Case{"padded master", " MASTER ", true}, Case{"offline", "", false}}) {
        SCOPED_TRACE(test.name);
        HitServer server;
        Client c(server.endpoint());
        c.client->setUserID(test.user);
        c.network.up = test.online;
        c.client->PageView("TFrmPrincipalRO", "TFrmPrincipalRO");
        // Release and the 200 ms pause give any hit thread time to connect before counting, since
        // PageView returns before sending.
        c.release();
        QThread::msleep(200);
        EXPECT_EQ(server.connections(), 0);
    }
}

TEST(TGoogleAnalytics, EveryHitNeedsThePropertyIdentifier) {
    using Hit = std::function<void(analytics::IGoogleAnalytics&)>;
    // Wrapping each hit method as a callable over the interface lets one loop try them all with
    // the same blank identifier.
    const std::vector<std::pair<const char*, Hit>> hits{{"PageView",
                                                         [](auto& c) {
                                                             c.PageView("A", "B");
                                                         }},
                                                        {"FirstVisit",
                                                         [](auto& c) {
                                                             c.FirstVisit("A", "B");
                                                         }},
                                                        {"FormOpen",
                                                         [](auto& c) {
                                                             c.FormOpen("A");
                                                         }},
                                                        {"ScreenView",
                                                         [](auto& c) {
                                                             c.ScreenView("A");
                                                         }},
                                                        {"Event",
                                                         [](auto& c) {
                                                             c.Event("A", {});
                                                         }},
                                                        {"Exception",
                                                         [](auto& c) {
                                                             c.Exception("A", false);
                                                         }},
                                                        {"StartSession",
                                                         [](auto& c) {
                                                             c.StartSession("A", "B");
                                                         }},
                                                        {"EndSession", [](auto& c) {
                                                             c.EndSession();
                                                         }}};
    HitServer server;
    // A property identifier of spaces only counts as missing.
    Client c(server.endpoint(), "  ");
    for (const auto& [name, hit] : hits) {
        SCOPED_TRACE(name);
        try {
            hit(*c.client);
            // Reached only when the call returned without throwing.
            ADD_FAILURE() << "no error";
        } catch (const data::AppError& error) {
            EXPECT_EQ(error.text(), QString::fromUtf8("Google Property ID \"TID\" não informado!"));
        }
    }
    // No hit was recorded: the time stays 0 and the server saw no connection.
    EXPECT_EQ(c.client->LastHitTime(), 0);
    c.release();
    EXPECT_EQ(server.connections(), 0);
}

TEST(TGoogleAnalytics, EachHitKindAddsItsOwnValues) {
    HitServer server;
    Client c(server.endpoint());
    c.client->ScreenView(QString::fromUtf8("Anexo 05"));
    c.client->Exception("Falhou", true);
    c.client->Event("clique", {{"botao", "ok"}, {"tela", "principal"}});
    c.client->FormOpen("TfrmConfig");
    ASSERT_TRUE(server.waitForHits(4));

    // Only what follows _ss is compared: the common prefix is covered by the first test, and the
    // tail is where each kind differs.
    QMap<QString, QStringList> tails; // by event name: what follows _ss
    for (const ReceivedHit& hit : server.hits()) {
        const Params params = hit.query();
        const QStringList all = names(params);
        QStringList tail;
        // If _ss were absent, indexOf gives -1 and the loop would start at 0, so the tail would be
        // the whole query and the comparison would fail.
        for (int i = all.indexOf("_ss") + 1; i < int(params.size()); ++i)
            tail << params[std::size_t(i)].first + "=" + params[std::size_t(i)].second;
        // Event sends its first argument as the event name, so the custom event is found under
        // "clique".
        tails[hit.param("en")] = tail;
    }
    EXPECT_EQ(tails["screen_view"],
              (QStringList{"en=screen_view", "ep.app_name=Contas", "ep.screen_name=Anexo 05"}));
    EXPECT_EQ(tails["error"], (QStringList{"en=error", "ep.description=Falhou", "ep.fatal=true"}));
    EXPECT_EQ(tails["clique"], (QStringList{"en=clique", "ep.botao=ok", "ep.tela=principal"}));
    // FormOpen is sent as a page view whose location is the form name and whose title is empty.
    EXPECT_EQ(tails["page_view"], (QStringList{"en=page_view", "dl=TfrmConfig", "dt="}));
}

TEST(TGoogleAnalytics, SessionStartSendsTheFirstVisitOnce) {
    HitServer server;
    Client c(server.endpoint());
    // The first StartSession sends first_visit and session_start, so two hits are awaited. The
    // second sends only session_start and EndSession adds session_end, four hits in all.
    ASSERT_TRUE(c.client->FirstOpen());
    c.client->StartSession("Inicio", "Abertura");
    ASSERT_TRUE(server.waitForHits(2));
    EXPECT_FALSE(c.client->FirstOpen());
    c.client->StartSession("Inicio", "Abertura");
    c.client->EndSession();
    ASSERT_TRUE(server.waitForHits(4));
    // After EndSession the last hit time reads 0 again.
    EXPECT_EQ(c.client->LastHitTime(), 0);

    QStringList events;
    for (const ReceivedHit& hit : server.hits()) {
        events << hit.param("en");
        if (hit.param("en") == "first_visit") {
            EXPECT_EQ(hit.param("dl"), "Inicio");
            EXPECT_EQ(hit.param("dt"), "Abertura");
        }
        if (hit.param("en") == "session_start") {
            EXPECT_EQ(hit.param("ep.user_city"), "");
            EXPECT_EQ(hit.param("ep.user_country"), "Brasil");
            EXPECT_EQ(hit.param("ep.app_version"), "8.25.25.111");
        }
    }
    // Sorted so the check does not depend on the order the hits arrived in.
    events.sort();
    EXPECT_EQ(events,
              (QStringList{"first_visit", "session_end", "session_start", "session_start"}));
}

// Four threads times six hits give 24 hits. Their seg values, sorted, must be exactly 1 to 24,
// with no repeats or gaps, and HitCount must be 24.
TEST(TGoogleAnalytics, HitCounterIsSharedByHitsFromSeveralThreads) {
    HitServer server;
    Client c(server.endpoint());
    constexpr int kThreads = 4;
    constexpr int kHitsEach = 6;
    std::vector<std::thread> callers;
    for (int t = 0; t < kThreads; ++t)
        callers.emplace_back([&c] {
            for (int i = 0; i < kHitsEach; ++i)
                c.client->PageView("TFrmPrincipalRO", "TFrmPrincipalRO");
        });
    for (std::thread& caller : callers)
        caller.join();
    ASSERT_TRUE(server.waitForHits(kThreads * kHitsEach));

    QList<int> seg;
    for (const ReceivedHit& hit : server.hits())
        seg << hit.param("seg").toInt();
    std::sort(seg.begin(), seg.end());
    QList<int> expected;
    for (int i = 1; i <= kThreads * kHitsEach; ++i)
        expected << i;
    EXPECT_EQ(seg, expected);
    EXPECT_EQ(c.client->HitCount(), kThreads * kHitsEach);
}

// Three page views against a server that never answers must return well under 1.5 s. Waiting for
// the three hits ensures they are in flight at release. Release must then wait at least 400 ms and
// less than 1.5 s.
TEST(TGoogleAnalytics, AnEndpointThatNeverAnswersHoldsTheExitOnlyForTheGracePeriod) {
    HitServer server(HitServer::Mode::Silent);
    Client c(server.endpoint());
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 3; ++i)
        c.client->PageView("TFrmPrincipalRO", "TFrmPrincipalRO");
    EXPECT_LT(timer.elapsed(), 1500);
    ASSERT_TRUE(server.waitForHits(3));
    const qint64 elapsed = c.release();
    EXPECT_GE(elapsed, 400);
    EXPECT_LT(elapsed, 1500);
}

TEST(TGoogleAnalytics, AnEndpointWhereNothingListensIsDroppedQuietly) {
    // Connections to this port are refused, so neither the calls nor the release may block on it.
    Client c(QStringLiteral("http://127.0.0.1:%1").arg(test::closedPort()));
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 3; ++i)
        c.client->PageView("TFrmPrincipalRO", "TFrmPrincipalRO");
    EXPECT_LT(timer.elapsed(), 1500);
    EXPECT_LT(c.release(), 1500);
}

TEST(TGoogleAnalytics, ReleaseLetsAHitInFlightFinish) {
    HitServer server;
    Client c(server.endpoint());
    // The fake network holds each send for 200 ms. Release must wait for it, with 50 ms of timer
    // margin, and the hit still arrives afterwards.
    c.network.delayMs = 200;
    c.client->PageView("TFrmPrincipalRO", "TFrmPrincipalRO");
    const qint64 elapsed = c.release();
    EXPECT_GE(elapsed, 150);
    EXPECT_LT(elapsed, 1500);
    EXPECT_TRUE(server.waitForHits(1));
}

TEST(TGoogleAnalytics, ReleaseWithNothingInFlightDoesNotWait) {
    HitServer server;
    Client c(server.endpoint());
    c.client->PageView("TFrmPrincipalRO", "TFrmPrincipalRO");
    ASSERT_TRUE(server.waitForHits(1));
    // Once the hit is answered, 50 ms let its thread finish. Release must then stay under 400 ms,
    // below the floor of the silent-endpoint case.
    QThread::msleep(50);
    EXPECT_LT(c.release(), 400);
}
