#pragma once

#include "analytics/TrackedForm.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;

namespace qarvel::app {

// The please-wait window: borderless, centred, shown without blocking while an annex is
// generated. It shows the pages laid out so far and lets the user stop the work ("Cancelar" or
// Esc). The wait cursor stays on while it is visible. It never covers another window: when one
// opens (a message, the preview, the SQL listing, a file or print dialog) it steps aside and
// gives the cursor back, and it comes back once they are all closed.
class TfrmAguardeVista : public analytics::TrackedForm<QWidget> {
    Q_OBJECT
public:
    explicit TfrmAguardeVista(const QString& text, analytics::AnalyticsAccess* analytics = nullptr);
    ~TfrmAguardeVista() override;

    QString message() const;
    QString progressText() const;
    void setPages(int pages);
    bool cancelled() const { return m_cancelled; }
    // Whether it stepped aside for another window.
    bool steppedAside() const { return !m_others.empty(); }

    void cancel();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stepAside(QWidget* other);
    void comeBack(QWidget* other);
    void setWaitCursor(bool on);

    QLabel* m_title;
    QLabel* m_message;
    QLabel* m_progress;
    QPushButton* m_cancel;
    bool m_cancelled = false;
    bool m_cursorSet = false;
    bool m_hiddenForOthers = false;
    std::vector<QPointer<QWidget>> m_others; // the windows open over the work
};

} // namespace qarvel::app
