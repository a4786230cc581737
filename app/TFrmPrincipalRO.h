#pragma once

#include "analytics/TrackedForm.h"
#include "annexes/common/GenerationFlow.h"
#include "annexes/common/ModuleContext.h"
#include "annexes/common/StartUp.h"
#include "annexes/windows/QtAnnexWindows.h"
#include "app/BackgroundRun.h"
#include "checks/CheckResult.h"
#include "data/Configuration.h"
#include "data/Interaction.h"
#include "data/RunContext.h"
#include "data/ServiceAccount.h"
#include "data/TDmTCE.h"
#include "data/Tdm.h"
#include "errors/ErrorMessage.h"
#include "errors/ErrorReporter.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QUrl>

#include <functional>
#include <memory>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTabWidget;
class QTimer;

namespace qarvel::app {

// Marks commitments by expense type at show time for exercises after 2020.
class ExpenseTypeMarking {
public:
    virtual ~ExpenseTypeMarking() = default;
    // On the interface thread: reads what the marking needs (it may show messages and end the
    // program) and gives the work that marks, which runs on a thread of its own; nothing when
    // there is nothing to mark.
    virtual std::unique_ptr<BackgroundWork> prepare(data::Tdm& dm) = 0;
};

// Everything the main window needs from outside; the program entry and tests build it.
struct MainWindowSetup {
    const data::Configuration* configuration = nullptr;
    data::ServiceAccount account;
    data::Interaction* ui = nullptr;
    QString userName;
    QString version;
    annexes::InstallationScripts scripts;
    std::function<QDateTime()> now = [] {
        return QDateTime::currentDateTime();
    };
    std::function<bool()> driverPresent = data::firebirdClientAvailable;
    ExpenseTypeMarking* marking = nullptr;
    QUrl courtSite = QUrl(QStringLiteral("https://www.tce.ro.gov.br"));
    errors::SupportContact support;
    bool alternativeHandler = false;
    // Plugs the preview and print dialog into a report (the report windows by default).
    std::function<void(report::Report&, QWidget* window)> installDevices;
    // Shows the layout designer until it closes (the report designer by default).
    std::function<void(report::Report&, QWidget* window)> runDesigner;
    analytics::AnalyticsAccess* analytics = nullptr;
    // Where the month's package goes, given the folder proposed; empty when the user gives up
    // (a folder dialog by default).
    std::function<QString(QWidget* window, const QString& proposed)> choosePackageFolder;
};

// The main window: selection of month, entity and link, the annex check boxes on four tabs,
// the status bar with the exercise year, the clock and the user.
class TFrmPrincipalRO : public analytics::TrackedForm<QMainWindow> {
    Q_OBJECT
public:
    explicit TFrmPrincipalRO(MainWindowSetup setup);
    ~TFrmPrincipalRO() override;

    // The creation steps: data modules, connection, script database, ERRO, client row and
    // procedures. A fatal connection message throws data::TerminateProgram; any other error
    // is reported and creation stops there.
    void FormCreate();
    // The show steps; run once, on the first show. Those after the month change wait until a
    // month is chosen when the exercise lies in the future.
    void FormShow();

    data::RunContext context;

    data::Tdm* dm() { return m_dm.get(); }
    data::TDmTCE* dmTce() { return m_dmTce.get(); }
    errors::ErrorReporter& reporter() { return m_reporter; }
    bool endRequested() const { return m_endRequested; }
    bool sqlMode() const;
    QString statusText(int panel) const;
    annexes::Selection selection() const;

    // Runs the command of an annex check box, after the start-up marking has ended.
    void runCommand(const QString& checkBox);
    // Whether the start-up marking is still running in the background.
    bool markingRunning() const { return m_marking && m_marking->isRunning(); }
    // Handles events until the start-up marking has ended.
    void waitForMarking();
    // "Gerar pacote do mês": every annex of the chosen month into one folder, with the
    // package's progress window.
    void gerarPacote();
    // The two items of a layout pop-up menu.
    void alterarLayout(const annexes::Command& command);
    void restaurarLayout(const annexes::Command& command);

    // "Verificar o mês": the checks across the month's annexes, with their statements, in the
    // listing window.
    void verificarMes();
    // "Histórico do mês": the month's publications.
    void historicoMes();

    // Runs `work`, sending what it throws to the application handler.
    void guarded(const std::function<void()>& work);
    // Ends the program as Esc does: the marking stops, the window closes.
    void requestEnd();

signals:
    // The program should stop (Esc, exit, a No to the apportionment notice, a deadlock).
    void programEndRequested();
    // An annex command ended.
    void annexCommandFinished(const QString& checkBox, annexes::RunResult result);
    // The month's package ended: written (possibly without some annexes) or cancelled.
    void packageFinished(const QString& folder, bool cancelled, int failed);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildBanner();
    void buildSelectionPanel();
    void buildTabs();
    void buildStatusBar();
    void Timer1Timer();
    void cbMesRefChange();
    void monthChosen();
    void showStepsAfterMonth();
    void cbentChange();
    void edVingrupoExit();
    void edVinCodigoExit();
    void btnconsultaPreClick();
    void toggleSqlMode();
    void SbSairClick();
    void addLayoutMenu(QCheckBox* check, const annexes::Command& command);
    void addMonthTools(QWidget* panel, QBoxLayout* layout);
    bool monthChosenFor(const QString& what);
    // The month's checks for the selection, under the please-wait window.
    std::vector<checks::CheckResult> runChecks(const annexes::Selection& chosen);
    void startMarking();
    void markingEnded();
    void showMarkingStatus(const QString& text, bool busy);

    MainWindowSetup m_setup;
    format::Formatter m_formatter;
    errors::ErrorReporter m_reporter;
    std::unique_ptr<data::Tdm> m_dm;
    std::unique_ptr<data::TDmTCE> m_dmTce;
    std::unique_ptr<annexes::ModuleContext> m_moduleContext;
    std::unique_ptr<annexes::QtAnnexWindows> m_annexWindows;
    std::unique_ptr<annexes::GenerationFlow> m_flow;
    bool m_shown = false;
    bool m_showStepsPending = false;
    bool m_endRequested = false;

    QComboBox* m_cbMesRef = nullptr;
    QComboBox* m_cbent = nullptr;
    QLineEdit* m_edVingrupo = nullptr;
    QLineEdit* m_edVinCodigo = nullptr;
    QLabel* m_lgrupo = nullptr;
    QLabel* m_lcodigo = nullptr;
    QLabel* m_lblSql = nullptr;
    QTabWidget* m_pcPrinc = nullptr;
    QCheckBox* m_digitarAnexos = nullptr;
    QComboBox* m_comboBox2 = nullptr;
    QLabel* m_status[3] = {nullptr, nullptr, nullptr};
    QTimer* m_timer1 = nullptr;
    // The start-up marking and its progress at the right of the status bar.
    std::unique_ptr<BackgroundRun> m_marking;
    QElapsedTimer m_markingClock;
    QLabel* m_markingStatus = nullptr;
    QProgressBar* m_markingProgress = nullptr;
    QTimer* m_markingStatusHide = nullptr;
};

} // namespace qarvel::app
