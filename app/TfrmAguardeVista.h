#pragma once

#include "analytics/TrackedForm.h"

#include <QWidget>

class QLabel;
class QProgressBar;

namespace qarvel::app {

// The please-wait window: borderless, centred, shown without blocking while an annex is
// generated; the wait cursor stays on while it is visible.
class TfrmAguardeVista : public analytics::TrackedForm<QWidget> {
    Q_OBJECT
public:
    explicit TfrmAguardeVista(const QString& text, analytics::AnalyticsAccess* analytics = nullptr);
    ~TfrmAguardeVista() override;

    QString message() const;

private:
    QLabel* m_title;
    QLabel* m_message;
    QProgressBar* m_progress;
};

} // namespace qarvel::app
