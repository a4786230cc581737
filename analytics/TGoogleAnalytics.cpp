/*
 * Implements the analytics client. Each hit method checks the property identifier, has the factory
 * build a command holding the previous hit time, and hands it to a TGoogleAnalyticsInvoker over
 * m_threads. Executing the command calls PrepareParams for the shared parameters and SendRequest,
 * which issues one GET and runs an event loop until the reply finishes or the threads stop. Texts
 * that setters change go through one mutex; counters and flags are atomics.
 */
#include "analytics/TGoogleAnalytics.h"

#include "analytics/AnalyticsSection.h"
#include "analytics/HitRequest.h"
#include "analytics/TGoogleAnalyticsInvoker.h"
#include "data/error/Errors.h"

#include <QDateTime>
#include <QEventLoop>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QScreen>
#include <QSysInfo>

namespace qarvel::analytics {

namespace {

// A hit that has not finished by then is given up, so its thread always ends.
constexpr int kHitTimeoutMs = 30000;
// Given to release() on destruction: hits still running after this are stopped.
constexpr std::chrono::milliseconds kReleaseGrace(500);

Platform systemPlatform() {
    const QString kernel = QSysInfo::kernelVersion();
    const QStringList parts = kernel.split(u'.');
    // Windows reports major.minor.build; elsewhere the kernel version is the build.
    const bool windows = QSysInfo::kernelType() == u"winnt" && parts.size() >= 3;
    return {QSysInfo::prettyProductName(), windows ? parts[2] : kernel};
}

} // namespace

qint64 ClientContext::defaultClock() {
    return QDateTime::currentSecsSinceEpoch();
}

TGoogleAnalytics::TGoogleAnalytics(const QString& AGooglePropertyID, const QString& AUserID,
                                   ClientContext context)
    : m_now(std::move(context.now)), m_network(*context.network), m_appInfo(m_factory.AppInfo()),
      m_propertyId(AGooglePropertyID), m_userId(AUserID), m_url(context.endpoint),
      m_sessionId(m_now()), m_platform(systemPlatform()) {
    m_clientId = makeClientId(m_sessionId);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Physical pixels: a 1920x1080 logical screen at ratio 1.25 gives 2400x1350.
        const QSize pixels = screen->size() * screen->devicePixelRatio();
        m_screenResolution = QStringLiteral("%1x%2").arg(pixels.width()).arg(pixels.height());
        m_colourDepth = QStringLiteral("%1-bits").arg(screen->depth());
    }
    const AnalyticsSection section =
        loadAnalyticsSection(context.vornIniPath, context.entityCity, context.entityState);
    m_city = section.city;
    m_region = section.region;
    m_country = section.country;
    m_location = section.location();
    m_firstOpen = section.firstOpen;
}

TGoogleAnalytics::~TGoogleAnalytics() {
    m_threads.release(kReleaseGrace);
}

QString TGoogleAnalytics::makeClientId(qint64 time) {
    QRandomGenerator* random = QRandomGenerator::global();
    QString digits = QString::number(random->bounded(1, 8));
    for (int i = 0; i < 9; ++i)
        digits += QString::number(random->bounded(0, 9));
    return digits + u'.' + QString::number(time);
}

QString TGoogleAnalytics::read(const QString& field) const {
    // Returns a copy made while the lock is held, so a setter on another thread cannot change the
    // text mid-copy.
    const std::lock_guard<std::mutex> lock(m_mutex);
    return field;
}

void TGoogleAnalytics::write(QString& field, const QString& value) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    field = value;
}

QString TGoogleAnalytics::GooglePropertyID() const {
    return read(m_propertyId);
}

void TGoogleAnalytics::setGooglePropertyID(const QString& value) {
    write(m_propertyId, value);
}

QString TGoogleAnalytics::ClienteID() const {
    return read(m_clientId);
}

void TGoogleAnalytics::setClienteID(const QString& value) {
    write(m_clientId, value);
}

QString TGoogleAnalytics::UserID() const {
    return read(m_userId);
}

void TGoogleAnalytics::setUserID(const QString& value) {
    write(m_userId, value);
}

QString TGoogleAnalytics::URL() const {
    return read(m_url);
}

void TGoogleAnalytics::setURL(const QString& value) {
    write(m_url, value);
}

IGoogleAnalytics& TGoogleAnalytics::hit(const CommandMaker& make) {
    // Checked on the caller's thread, so a missing identifier throws AppError to the caller
    // instead of being swallowed like failures on hit threads.
    if (GooglePropertyID().trimmed().isEmpty())
        throw data::AppError(data::AppError::Kind::Other,
                             QStringLiteral("Google Property ID \"TID\" não informado!"));
    // The command takes the last hit's time now: read on its thread, it would race with the
    // update below.
    TGoogleAnalyticsInvoker(m_threads).Invoke(make(m_lastHit));
    // Set after the command is made, so each command carries the time of the hit before it.
    m_lastHit = m_now();
    return *this;
}

IGoogleAnalytics& TGoogleAnalytics::Event(const QString& AAction, const Params& AParams) {
    return hit(
        [&](qint64 previousHit) { return m_factory.Event(*this, previousHit, AAction, AParams); });
}

IGoogleAnalytics& TGoogleAnalytics::Exception(const QString& ADescription, bool AIsFatal) {
    return hit([&](qint64 previousHit) {
        return m_factory.Exception(*this, previousHit, ADescription, AIsFatal);
    });
}

IGoogleAnalytics& TGoogleAnalytics::ScreenView(const QString& AScreenName) {
    return hit([&](qint64 previousHit) {
        return m_factory.ScreenView(*this, previousHit, m_appInfo->AppName(), AScreenName);
    });
}

IGoogleAnalytics& TGoogleAnalytics::PageView(const QString& APage, const QString& ATitle) {
    return hit(
        [&](qint64 previousHit) { return m_factory.PageView(*this, previousHit, APage, ATitle); });
}

IGoogleAnalytics& TGoogleAnalytics::FirstVisit(const QString& APage, const QString& ATitle) {
    return hit([&](qint64 previousHit) {
        return m_factory.FirstVisit(*this, previousHit, APage, ATitle);
    });
}

IGoogleAnalytics& TGoogleAnalytics::FormOpen(const QString& pFormName) {
    return PageView(pFormName, QString());
}

IGoogleAnalytics& TGoogleAnalytics::StartSession(const QString& APage, const QString& ATitle) {
    // session_start carries the place read from VORN.INI and the current user ID as event
    // parameters.
    Event(QStringLiteral("session_start"),
          {{QStringLiteral("user_city"), m_city},
           {QStringLiteral("user_region"), m_region},
           {QStringLiteral("user_country"), m_country},
           {QStringLiteral("app_version"), m_appInfo->AppVersion()},
           {QStringLiteral("user_login"), UserID()}});
    // exchange makes first_visit go out once per client even if StartSession runs twice or on two
    // threads.
    if (m_firstOpen.exchange(false))
        FirstVisit(APage, ATitle);
    return *this;
}

IGoogleAnalytics& TGoogleAnalytics::EndSession() {
    Event(QStringLiteral("session_end"), {});
    // Zeroing the last hit makes the next hit's previousHit 0, so its _ss is 1 as at a fresh
    // start.
    m_lastHit = 0;
    return *this;
}

void TGoogleAnalytics::PrepareParams(Params& params, qint64 previousHit) {
    const qint64 now = m_now();
    const auto add = [&params](const char* name, const QString& value) {
        params.emplace_back(QString::fromLatin1(name), value);
    };
    add("v", QStringLiteral("2"));
    add("tid", GooglePropertyID());
    add("cid", ClienteID());
    const QString user = UserID();
    if (!user.isEmpty())
        add("uid", user);
    add("ul", QStringLiteral("pt-br"));
    add("sr", m_screenResolution);
    add("uap", m_platform.name);
    add("uapv", m_platform.version);
    // AppInfo inserts its an parameter here, between uapv and ds.
    m_appInfo->PrepareParams(params);
    add("ds", QStringLiteral("app"));
    add("geoid", m_location);
    add("de", QStringLiteral("UTF-8"));
    add("sd", m_colourDepth);
    add("gtm", QStringLiteral("2oeb90"));
    add("uaw", QStringLiteral("0"));
    add("_s", QStringLiteral("1"));
    add("sid", QString::number(m_sessionId));
    add("sct", QStringLiteral("1"));
    // Pre-increment on the atomic numbers hits from 1: the first prepared hit sends seg=1.
    add("seg", QString::number(++m_hitCount));
    add("_ee", QStringLiteral("1"));
    // _ss is 1 when previousHit is before now, as with 0 at start or after EndSession, and 0 when
    // both fall in the same second.
    add("_ss", previousHit < now ? QStringLiteral("1") : QStringLiteral("0"));
}

void TGoogleAnalytics::SendRequest(const Params& params) {
    // An offline machine, the MASTER user or stopping threads drop the hit silently.
    if (!m_network.connected())
        return;
    if (UserID().trimmed() == u"MASTER")
        return;
    // Checked just before the reply exists; a stop that arrives after this still ends the loop
    // through runUntilStopped.
    if (m_threads.stopping())
        return;
    // Declared before the reply so the reply is destroyed first, while its manager still exists.
    QNetworkAccessManager manager;
    QNetworkRequest request =
        hitRequest(URL(), params, m_appInfo->AppName(), m_appInfo->AppVersion());
    // Bounds a stalled transfer so the loop finishes and the thread can end.
    request.setTransferTimeout(kHitTimeoutMs);
    // The answer is never read; deleting an unfinished reply aborts it.
    const std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    m_threads.runUntilStopped(loop);
}

} // namespace qarvel::analytics
