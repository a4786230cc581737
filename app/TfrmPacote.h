#pragma once

#include <QElapsedTimer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace qarvel::app {

// The progress of the month's package: which annex is being generated, how many are done, the
// pages of the current one, and "Cancelar" (or Esc), which stops the package at the next annex
// or page. The work runs on the window's thread: every report of progress lets the window handle
// its events.
class TfrmPacote : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPacote(const QString& monthText, QWidget* parent = nullptr);

    void annexStarted(int index, int count, const QString& title);
    void setPages(int pages);
    // Whether the user asked to stop; handles the window's events first.
    bool cancelled();
    void cancel();

    QString annexText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void processEvents(bool now);

    QLabel* m_annex;
    QLabel* m_pages;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
    bool m_cancelled = false;
    QElapsedTimer m_sinceEvents;
};

} // namespace qarvel::app
