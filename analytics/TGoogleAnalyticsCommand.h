/*
 * Hit commands: an abstract base holding the client reference and previousHit, and final
 * subclasses that each add only their own fields through addHitParams. Page view and first visit
 * share one intermediate class and differ only in the fixed event name they pass up. Every
 * constructor stores the client by reference, so the client must outlive each command built on it.
 */
#pragma once

#include "analytics/ICommand.h"
#include "analytics/IGoogleAnalytics.h"

namespace qarvel::analytics {

// A hit: the client's common parameters, then the hit's own, then the request. The values
// are taken when the hit is asked for; Execute runs on the hit's thread.
class TGoogleAnalyticsCommand : public ICommand {
public:
    // Final, so a subclass can change a hit only through addHitParams.
    void Execute() final;

protected:
    // Protected: only subclasses create hits; previousHit is kept exactly as passed.
    TGoogleAnalyticsCommand(IGoogleAnalytics& client, qint64 previousHit)
        : m_client(client), m_previousHit(previousHit) {}

    // Appends only this hit's parameters; const, so it reads fields fixed at construction.
    virtual void addHitParams(Params& params) const = 0;

private:
    // A reference, so the client must stay alive while the command may still run on its thread.
    IGoogleAnalytics& m_client;
    qint64 m_previousHit;
};

// A hit about a page: its event name, location and title.
class TGoogleAnalyticsPageHit : public TGoogleAnalyticsCommand {
protected:
    // Strings arrive by value and are moved into the fields, so temporaries are never copied
    // twice.
    TGoogleAnalyticsPageHit(IGoogleAnalytics& client, qint64 previousHit, QString eventName,
                            QString page, QString title)
        : TGoogleAnalyticsCommand(client, previousHit), m_eventName(std::move(eventName)),
          m_page(std::move(page)), m_title(std::move(title)) {}

    void addHitParams(Params& params) const override;

private:
    QString m_eventName;
    QString m_page;
    QString m_title;
};

class TGoogleAnalyticsPageView final : public TGoogleAnalyticsPageHit {
public:
    // Passes page_view as the event name; page and title come from the caller.
    TGoogleAnalyticsPageView(IGoogleAnalytics& client, qint64 previousHit, QString page,
                             QString title)
        : TGoogleAnalyticsPageHit(client, previousHit, QStringLiteral("page_view"), std::move(page),
                                  std::move(title)) {}
};

class TGoogleAnalyticsFirstVisit final : public TGoogleAnalyticsPageHit {
public:
    // Same fields as a page view, only with the event name first_visit.
    TGoogleAnalyticsFirstVisit(IGoogleAnalytics& client, qint64 previousHit, QString page,
                               QString title)
        : TGoogleAnalyticsPageHit(client, previousHit, QStringLiteral("first_visit"),
                                  std::move(page), std::move(title)) {}
};

class TGoogleAnalyticsEvent final : public TGoogleAnalyticsCommand {
public:
    TGoogleAnalyticsEvent(IGoogleAnalytics& client, qint64 previousHit, QString name,
                          Params eventParams)
        : TGoogleAnalyticsCommand(client, previousHit), m_name(std::move(name)),
          m_eventParams(std::move(eventParams)) {}

protected:
    void addHitParams(Params& params) const override;

private:
    QString m_name;
    Params m_eventParams;
};

class TGoogleAnalyticsScreenView final : public TGoogleAnalyticsCommand {
public:
    TGoogleAnalyticsScreenView(IGoogleAnalytics& client, qint64 previousHit, QString appName,
                               QString screenName)
        : TGoogleAnalyticsCommand(client, previousHit), m_appName(std::move(appName)),
          m_screenName(std::move(screenName)) {}

protected:
    void addHitParams(Params& params) const override;

private:
    QString m_appName;
    QString m_screenName;
};

class TGoogleAnalyticsException final : public TGoogleAnalyticsCommand {
public:
    TGoogleAnalyticsException(IGoogleAnalytics& client, qint64 previousHit, QString description,
                              bool fatal)
        : TGoogleAnalyticsCommand(client, previousHit), m_description(std::move(description)),
          m_fatal(fatal) {}

protected:
    void addHitParams(Params& params) const override;

private:
    QString m_description;
    bool m_fatal;
};

} // namespace qarvel::analytics
