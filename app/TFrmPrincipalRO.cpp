/*
 * Builds and drives the main window: a banner with an exit button, a selection panel (month, link
 * group and code, entity, package button), one tab per annex group with a check box for each
 * command of the command table, and a status bar with a one-second clock. The constructor only
 * builds widgets, starts the clock and installs an application-wide event filter. FormCreate
 * builds the data modules, module context, annex windows and generation flow and runs the start-up
 * steps; it has to run before the first show, because the show steps dereference m_dm and m_dmTce.
 * The first showEvent calls FormShow, which picks the default month and, through monthChosen, runs
 * the remaining show steps once, including starting the background marking that commands and the
 * month package wait for. User actions go through guarded, which turns TerminateProgram into
 * requestEnd and reports any other exception.
 */
#include "app/TFrmPrincipalRO.h"

#include "annexes/CommandTable.h"
#include "annexes/common/Publishing.h"
#include "app/BannerWidget.h"
#include "app/TfrmConfig.h"
#include "app/TfrmPacote.h"
#include "checks/MonthChecks.h"
#include "data/CommonRoutines.h"
#include "data/LinkSearch.h"
#include "data/SqlText.h"
#include "data/error/Errors.h"
#include "data/format/Formatter.h"
#include "package/CoverChecks.h"
#include "package/MonthPackage.h"

#include "report/core/ReportRoutines.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace qarvel::app {

namespace {

// A box is left when the focus moves to another control of the window; a dialog, a message
// or a menu opening over the window takes the focus only for a while.
bool leavesTheBox(Qt::FocusReason reason) {
    // Tab, Backtab, mouse and every other reason count as leaving. Without these two exclusions, a
    // message box opened by the exit check itself would take the focus and fire the same check
    // again.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// A status panel at least `width` pixels wide; wider when its text needs it (the long date
// in this system's font does not fit 300 pixels).
QLabel* statusPanel(QWidget* parent, int width) {
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    // A minimum, not a fixed width, so the status bar can widen the label to fit its text; a width
    // of 0 leaves the label at its text's own size.
    label->setMinimumWidth(width);
    label->setFrameShape(QFrame::StyledPanel);
    return label;
}

} // namespace

// The reporter gets two actions. The first closes and reopens m_dm's connection, setting Tag
// before each step and leaving it at 33. The second ends the program the same way the exit button
// does.
TFrmPrincipalRO::TFrmPrincipalRO(MainWindowSetup setup)
    : TrackedForm(setup.analytics), m_setup(std::move(setup)),
      m_reporter(*m_setup.ui, m_setup.support, m_setup.alternativeHandler,
                 errors::ErrorReporter::Actions{[this] {
                                                    // The reporter exists before m_dm, so an error
                                                    // raised while FormCreate is still constructing the
                                                    // data module finds it null here and skips the
                                                    // reconnect.
                                                    if (!m_dm)
                                                        return;
                                                    m_dm->Conexao.Tag = 1;
                                                    m_dm->Conexao.close();
                                                    m_dm->Conexao.Tag = 33;
                                                    m_dm->Conexao.open();
                                                },
                                                [this] {
                                                    requestEnd();
                                                }}) {
    setObjectName(QStringLiteral("FrmPrincipalRO"));
    setWindowTitle(QStringLiteral("QARVEL"));
    // The month names are in context from construction onward. FormCreate sets them again just
    // before reading the client.
    context.NomeMes = data::RunContext::monthNames();

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);
    // Each builder appends to the central vertical layout, so this call order is the top-to-bottom
    // order on screen. buildStatusBar uses the window's own status bar instead.
    buildBanner();
    buildSelectionPanel();
    buildTabs();
    buildStatusBar();

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(1000);
    connect(m_timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    m_timer1->start();
    // Runs once immediately, so the date panel is filled before the first second passes. It relies
    // on buildStatusBar having created the panels and marking widgets.
    Timer1Timer();

    // The filter watches the whole application, not just this window: focus and key events of
    // every widget pass through eventFilter, which narrows them down. The destructor removes it
    // again.
    qApp->installEventFilter(this);
}

TFrmPrincipalRO::~TFrmPrincipalRO() {
    qApp->removeEventFilter(this);
}

void TFrmPrincipalRO::buildBanner() {
    auto* panel = new QWidget(centralWidget());
    panel->setObjectName(QStringLiteral("painel1"));
    panel->setFixedHeight(72);
    panel->setAutoFillBackground(true);
    QPalette teal = panel->palette();
    teal.setColor(QPalette::Window, QColor(0x00, 0x80, 0x80));
    panel->setPalette(teal);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* banner = new BannerWidget(panel);
    connect(banner, &BannerWidget::clicked, this,
            [this] { guarded([this] { m_setup.ui->openUrl(m_setup.courtSite); }); });
    layout->addWidget(banner);
    layout->addStretch();

    auto* exitPanel = new QWidget(panel);
    exitPanel->setAutoFillBackground(true);
    QPalette black = exitPanel->palette();
    black.setColor(QPalette::Window, Qt::black);
    exitPanel->setPalette(black);
    auto* exitLayout = new QHBoxLayout(exitPanel);
    auto* exit = new QToolButton(exitPanel);
    exit->setObjectName(QStringLiteral("SbSair"));
    exit->setAutoRaise(true);
    exit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    exit->setIconSize(QSize(40, 40));
    exit->setProperty("tag", 99);
    // The exit button goes through SbSairClick, which asks before ending; Escape in eventFilter
    // ends without asking.
    connect(exit, &QToolButton::clicked, this, [this] { guarded([this] { SbSairClick(); }); });
    exitLayout->addWidget(exit);
    layout->addWidget(exitPanel);
    centralWidget()->layout()->addWidget(panel);
}

void TFrmPrincipalRO::buildSelectionPanel() {
    auto* panel = new QWidget(centralWidget());
    panel->setObjectName(QStringLiteral("painel2"));
    panel->setFixedHeight(94);
    auto* layout = new QHBoxLayout(panel);

    auto* month = new QVBoxLayout;
    month->addWidget(new QLabel(QStringLiteral("Mês Referência:"), panel));
    m_cbMesRef = new QComboBox(panel);
    m_cbMesRef->setObjectName(QStringLiteral("cbMesRef"));
    m_cbMesRef->setMaxVisibleItems(12);
    const QStringList names = data::RunContext::monthNames();
    // Items read as the month number padded to two digits, then the name: index 0 gives "01 - "
    // followed by names[0]. The combo index is therefore the month number minus one, which
    // gerarPacote relies on.
    for (int i = 0; i < names.size(); ++i)
        m_cbMesRef->addItem(
            QStringLiteral("%1 - %2").arg(i + 1, 2, 10, QLatin1Char('0')).arg(names[i]));
    // No month is selected until FormShow picks the default. activated fires only on a user's
    // choice, not on setCurrentIndex, so FormShow calls monthChosen itself.
    m_cbMesRef->setCurrentIndex(-1);
    // This is not wrapped in guarded because monthChosen guards its own work and must still check
    // m_endRequested afterwards.
    connect(m_cbMesRef, QOverload<int>::of(&QComboBox::activated), this, [this] { monthChosen(); });
    month->addWidget(m_cbMesRef);
    layout->addLayout(month);

    auto* links = new QGroupBox(QStringLiteral("Vinc Receita/Despesa"), panel);
    auto* linksLayout = new QGridLayout(links);
    // Both edits are handled in eventFilter: leaving them runs the look-up checks, and Return,
    // Enter and the arrow keys move between them.
    m_edVingrupo = new QLineEdit(links);
    m_edVingrupo->setObjectName(QStringLiteral("edVingrupo"));
    m_edVingrupo->setFixedWidth(42);
    m_edVinCodigo = new QLineEdit(links);
    m_edVinCodigo->setObjectName(QStringLiteral("edVinCodigo"));
    m_edVinCodigo->setFixedWidth(42);
    auto* search = new QToolButton(links);
    search->setObjectName(QStringLiteral("btnconsultaPre"));
    search->setAutoRaise(true);
    search->setToolTip(QStringLiteral("Consulta tabela de Vinculos"));
    search->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    connect(search, &QToolButton::clicked, this,
            [this] { guarded([this] { btnconsultaPreClick(); }); });
    auto* groupName = new QLabel(links);
    groupName->setObjectName(QStringLiteral("LGRUPO"));
    groupName->setFixedWidth(300);
    auto* codeName = new QLabel(links);
    codeName->setObjectName(QStringLiteral("LCODIGO"));
    codeName->setFixedWidth(300);
    // These labels show the names of the chosen group and code. The exit checks and the link
    // search fill them, and selection() hands the group name on.
    m_lgrupo = groupName;
    m_lcodigo = codeName;
    linksLayout->addWidget(m_edVingrupo, 0, 0);
    linksLayout->addWidget(search, 0, 1, 2, 1);
    linksLayout->addWidget(groupName, 0, 2);
    linksLayout->addWidget(m_edVinCodigo, 1, 0);
    linksLayout->addWidget(codeName, 1, 2);
    layout->addWidget(links);

    auto* entity = new QVBoxLayout;
    auto* entityLabel = new QLabel(QStringLiteral("Entidade:"), panel);
    entityLabel->setObjectName(QStringLiteral("LblEnt"));
    entity->addWidget(entityLabel);
    m_cbent = new QComboBox(panel);
    m_cbent->setObjectName(QStringLiteral("cbent"));
    m_cbent->setToolTip(QStringLiteral("Filtra somente a entidade selecionada."));
    m_cbent->setMinimumWidth(360);
    // activated fires only on a user's choice; the setCurrentIndex(0) in showStepsAfterMonth does
    // not call cbentChange.
    connect(m_cbent, QOverload<int>::of(&QComboBox::activated), this,
            [this] { guarded([this] { cbentChange(); }); });
    entity->addWidget(m_cbent);
    layout->addLayout(entity);

    m_lblSql = new QLabel(QStringLiteral("Modo SQL (ATIVADO)"), panel);
    m_lblSql->setObjectName(QStringLiteral("lblSql"));
    QFont sqlFont(QStringLiteral("Tahoma"));
    sqlFont.setPixelSize(19);
    sqlFont.setBold(true);
    sqlFont.setItalic(true);
    sqlFont.setUnderline(true);
    m_lblSql->setFont(sqlFont);
    m_lblSql->setStyleSheet(QStringLiteral("color: green;"));
    m_lblSql->setProperty("tag", 0);
    // The label's visibility is the SQL mode state that toggleSqlMode flips on F10; its "tag"
    // property mirrors it as 1 or 0.
    m_lblSql->setVisible(false);
    layout->addWidget(m_lblSql);
    addMonthTools(panel, layout);

    auto* packageButton = new QPushButton(QStringLiteral("Gerar pacote do mês"), panel);
    packageButton->setObjectName(QStringLiteral("btnPacote"));
    packageButton->setToolTip(
        QStringLiteral("Gera todos os anexos do mês numa pasta: PDF, CSV e planilha de cada um, "
                       "um PDF único com capa e índice, e o resumo."));
    connect(packageButton, &QPushButton::clicked, this,
            [this] { guarded([this] { gerarPacote(); }); });
    layout->addWidget(packageButton);

    auto* instructionLabel = new QLabel(QStringLiteral("I.N."), panel);
    instructionLabel->setVisible(false);
    m_comboBox2 = new QComboBox(panel);
    m_comboBox2->setObjectName(QStringLiteral("ComboBox2"));
    m_comboBox2->addItems({QStringLiteral("Inst. Normativa 013/2004"),
                           QStringLiteral("Inst. Normativa 022/2007 - Saúde"),
                           QStringLiteral("Inst. Normativa 022/2007 - Educação")});
    // The combo stays hidden; showStepsAfterMonth still resets it to its first item.
    m_comboBox2->setVisible(false);
    auto* settings = new QToolButton(panel);
    settings->setObjectName(QStringLiteral("SpeedButton1"));
    settings->setToolTip(QStringLiteral("Configurações"));
    settings->setVisible(false);
    connect(settings, &QToolButton::clicked, this, [this] {
        guarded([this] {
            // Opens the configuration window modally on the configuration's ini file path.
            TfrmConfig window(m_setup.configuration->configIniPath(), this);
            window.exec();
        });
    });
    layout->addStretch();
    centralWidget()->layout()->addWidget(panel);
}

void TFrmPrincipalRO::buildTabs() {
    m_pcPrinc = new QTabWidget(centralWidget());
    m_pcPrinc->setObjectName(QStringLiteral("PcPrinc"));
    for (const annexes::Tab tab : {annexes::Tab::IN13, annexes::Tab::Saude, annexes::Tab::Educacao,
                                   annexes::Tab::Gerenciais}) {
        auto* page = new QWidget(m_pcPrinc);
        auto* pageLayout = new QHBoxLayout(page);
        QGroupBox* monthly = nullptr;
        QGroupBox* annual = nullptr;
        QWidget* plain = nullptr;
        // The Gerenciais tab gets one plain column; each other tab gets a monthly and an annual
        // box side by side with equal stretch.
        if (tab == annexes::Tab::Gerenciais) {
            plain = new QWidget(page);
            new QVBoxLayout(plain);
            pageLayout->addWidget(plain);
        } else {
            monthly = new QGroupBox(QStringLiteral("Anexos Mensais"), page);
            annual = new QGroupBox(QStringLiteral("Anexos Anuais"), page);
            new QVBoxLayout(monthly);
            new QVBoxLayout(annual);
            pageLayout->addWidget(monthly, 1);
            pageLayout->addWidget(annual, 1);
        }
        for (const annexes::Command& command : annexes::commandTable()) {
            if (command.tab != tab)
                continue;
            // The command table must give every command of the first three tabs the section Anuais
            // or Mensais, and every Gerenciais command neither. Otherwise the chosen box is null
            // and box->layout() below fails.
            QWidget* box = command.section == annexes::Section::Anuais    ? annual
                           : command.section == annexes::Section::Mensais ? monthly
                                                                          : plain;
            auto* check = new QCheckBox(command.caption, box);
            check->setObjectName(command.checkBox);
            const QString name = command.checkBox;
            // Only the check box's name is captured; runCommand looks the command up again by that
            // name on each click.
            connect(check, &QCheckBox::clicked, this,
                    [this, name] { guarded([this, name] { runCommand(name); }); });
            // Unavailable commands are still shown, but disabled, with a tooltip saying why.
            if (!command.available()) {
                check->setEnabled(false);
                check->setToolTip(QStringLiteral("ainda não disponível nesta versão"));
            }
            if (command.layoutMenu)
                addLayoutMenu(check, command);
            box->layout()->addWidget(check);
            // This box is kept so showStepsAfterMonth can hide it once a month is known.
            if (command.checkBox == QLatin1String("CheckBox55"))
                m_digitarAnexos = check;
        }
        // The stretch pushes the check boxes to the top of each column. Null boxes are skipped:
        // the plain column on annex tabs, and both group boxes on Gerenciais.
        for (QWidget* box :
             {static_cast<QWidget*>(monthly), static_cast<QWidget*>(annual), plain}) {
            if (box)
                static_cast<QVBoxLayout*>(box->layout())->addStretch();
        }
        m_pcPrinc->addTab(page, annexes::tabCaption(tab));
    }
    centralWidget()->layout()->addWidget(m_pcPrinc);
}

void TFrmPrincipalRO::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    // Panel 0 shows the exercise (set in FormCreate), panel 1 the date and time (Timer1Timer), and
    // panel 2 the user; only panel 2 stretches.
    m_status[0] = statusPanel(bar, 150);
    m_status[1] = statusPanel(bar, 300);
    m_status[2] = statusPanel(bar, 0);
    bar->addWidget(m_status[0]);
    bar->addWidget(m_status[1]);
    bar->addWidget(m_status[2], 1);

    m_markingStatus = new QLabel(bar);
    m_markingStatus->setObjectName(QStringLiteral("lblMarcacao"));
    m_markingProgress = new QProgressBar(bar);
    m_markingProgress->setObjectName(QStringLiteral("pbMarcacao"));
    m_markingProgress->setRange(0, 0); // one statement: no steps to count, only the time
    m_markingProgress->setFixedWidth(120);
    m_markingProgress->setTextVisible(false);
    bar->addPermanentWidget(m_markingStatus);
    bar->addPermanentWidget(m_markingProgress);
    m_markingStatus->setVisible(false);
    m_markingProgress->setVisible(false);
    // Started only after a successful marking. Each showMarkingStatus call stops it, so a newer
    // message cancels a pending hide.
    m_markingStatusHide = new QTimer(this);
    m_markingStatusHide->setSingleShot(true);
    m_markingStatusHide->setInterval(10000);
    connect(m_markingStatusHide, &QTimer::timeout, m_markingStatus, &QWidget::hide);
}

// Only exceptions escaping work are handled here. TerminateProgram ends the program through
// requestEnd; every other exception goes to the reporter, whose actions may reconnect or also end.
void TFrmPrincipalRO::guarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const data::TerminateProgram&) {
        requestEnd();
    } catch (...) {
        m_reporter.report(std::current_exception());
    }
}

// Unlike guarded, this rethrows TerminateProgram to the caller instead of calling requestEnd. Any
// other error is reported and the method returns with only the steps before it done, so m_flow or
// the data modules may still be null.
void TFrmPrincipalRO::FormCreate() {
    try {
        m_dm = std::make_unique<data::Tdm>(*m_setup.configuration, m_setup.account, *m_setup.ui,
                                           m_setup.driverPresent);
        m_dmTce = std::make_unique<data::TDmTCE>(*m_dm, *m_setup.ui);
        // The context refers to both data modules, the interaction and the formatter. Its callback
        // puts the setup's devices on a report only when the setup supplies installDevices.
        m_moduleContext.reset(new annexes::ModuleContext{
            *m_dm, *m_dmTce, *m_setup.ui, m_formatter, [this](report::Report& report) {
                if (m_setup.installDevices)
                    m_setup.installDevices(report, this);
            }});
        // Errors inside the register windows reach the same handler as the commands'.
        m_annexWindows = std::make_unique<annexes::QtAnnexWindows>(
            *m_moduleContext,
            [this](std::exception_ptr error) {
                // The error is rethrown inside guarded so it meets the same TerminateProgram and
                // report handling as a command's.
                guarded([error] { std::rethrow_exception(error); });
            },
            this);
        // Set only after the windows exist, because the windows are themselves built on this
        // context.
        m_moduleContext->windows = m_annexWindows.get();
        m_flow = std::make_unique<annexes::GenerationFlow>(*m_moduleContext, context);
        // The flow can open the month combo's list, for example to make the user pick a month.
        m_flow->dropMonthList = [this] {
            m_cbMesRef->showPopup();
        };
        setWindowTitle(windowTitle() + QStringLiteral(" - Versão ") +
                       data::VersaoArquivo(QString(), m_setup.version));
        m_status[2]->setText(QStringLiteral("Usuário: ") + m_setup.userName);

        // The order matters: both connections come first, then the client is read into context.
        // The exercise panel, installProcedures and the publishing step all come after readClient,
        // and the last two use context.ANO.
        annexes::StartUp startUp(*m_dm, *m_dmTce);
        startUp.connect();
        startUp.connectScriptDatabase();
        startUp.ensureErroException();
        context.NomeMes = data::RunContext::monthNames();
        startUp.readClient(context);
        m_status[0]->setText(QStringLiteral("Exercício: ") + m_dmTce->Mexer);
        startUp.installProcedures(context.ANO, m_setup.scripts);
        // Takes the year as text, for example "2023" when ANO is 2023.
        annexes::Publishing(*m_dm, *m_setup.ui).completeInterrupted(QString::number(context.ANO));
    } catch (const data::TerminateProgram&) {
        throw;
    } catch (...) {
        m_reporter.report(std::current_exception());
    }
}

void TFrmPrincipalRO::FormShow() {
    guarded([this] {
        // The "Gerenciais" tab stays offered: its reports are reached from nowhere else.
        const int index = annexes::defaultMonthIndex(context.mexer.toInt(), m_setup.now().date());
        // setCurrentIndex does not emit activated, so FormShow calls monthChosen itself below.
        m_cbMesRef->setCurrentIndex(index);
    });
    // Set outside guarded: even if the default month fails, the next month choice still runs the
    // pending show steps.
    m_showStepsPending = true;
    monthChosen();
}

void TFrmPrincipalRO::monthChosen() {
    guarded([this] {
        // If the month change throws, the flag below stays set, and the show steps wait for a
        // later choice that succeeds.
        cbMesRefChange();
        // A future exercise shows no month: the rest of the show steps wait for one.
        if (m_showStepsPending) {
            m_showStepsPending = false;
            showStepsAfterMonth();
        }
    });
    // Checked outside guarded: showStepsAfterMonth may set the flag without throwing, and ending
    // here closes the window after the month work is done.
    if (m_endRequested)
        requestEnd();
}

void TFrmPrincipalRO::showStepsAfterMonth() {
    m_cbent->clear();
    for (const QString& item : annexes::entityItems(*m_dmTce))
        m_cbent->addItem(item.toUpper());
    m_cbent->setCurrentIndex(0);

    if (m_digitarAnexos)
        m_digitarAnexos->setVisible(false);
    m_comboBox2->setCurrentIndex(0);

    // Without a confirmed apportionment the program only marks itself to end; monthChosen then
    // calls requestEnd, and the marking is not started.
    if (!annexes::apportionmentConfirmed(*m_dm, *m_setup.ui))
        m_endRequested = true;
    m_pcPrinc->setCurrentIndex(0);
    // A program that is ending does not start the marking: every start marks again.
    if (context.ANO > 2020 && m_setup.marking && !m_endRequested)
        startMarking();
}

void TFrmPrincipalRO::startMarking() {
    std::unique_ptr<BackgroundWork> work = m_setup.marking->prepare(*m_dm);
    // A null work from prepare means there is nothing to mark; m_marking then stays as it was.
    if (!work)
        return;
    m_marking = std::make_unique<BackgroundRun>(std::move(work));
    // Connected before start, so an end signalled right away is not missed. The clock feeds the
    // seconds counter that Timer1Timer adds to the status text.
    connect(m_marking.get(), &BackgroundRun::ended, this, [this] { markingEnded(); });
    m_markingClock.start();
    showMarkingStatus(QStringLiteral("Marcando os empenhos do FUNDEB (FM/FO)..."), true);
    m_marking->start();
}

void TFrmPrincipalRO::markingEnded() {
    // A cancelled run (from requestEnd) just clears the status line.
    if (m_marking->wasCancelled()) {
        showMarkingStatus(QString(), false);
        return;
    }
    // The failure message stays on screen, since the hide timer starts only after success; the
    // error itself goes through guarded to the reporter.
    if (const std::exception_ptr error = m_marking->error()) {
        showMarkingStatus(QStringLiteral("A marcação dos empenhos do FUNDEB não foi concluída."),
                          false);
        guarded([error] { std::rethrow_exception(error); });
        return;
    }
    const int changed = m_marking->result();
    // Exactly 1 takes the singular text; any other count, 0 included, takes the plural with the
    // number formatted by the "#,##0" pattern.
    showMarkingStatus(changed == 1
                          ? QStringLiteral("Empenhos do FUNDEB marcados: 1 alterado.")
                          : QStringLiteral("Empenhos do FUNDEB marcados: %1 alterados.")
                                .arg(m_formatter.formatInteger(QStringLiteral("#,##0"), changed)),
                      false);
    m_markingStatusHide->start();
}

void TFrmPrincipalRO::showMarkingStatus(const QString& text, bool busy) {
    m_markingStatusHide->stop();
    m_markingStatus->setText(text);
    // Empty text hides the label; busy alone controls the progress bar, which has no range and so
    // only shows activity.
    m_markingStatus->setVisible(!text.isEmpty());
    m_markingProgress->setVisible(busy);
}

void TFrmPrincipalRO::waitForMarking() {
    // Blocks until the marking ends. m_marking stays set after its run, so later calls return at
    // once.
    if (m_marking)
        m_marking->wait();
}

void TFrmPrincipalRO::showEvent(QShowEvent* event) {
    TrackedForm::showEvent(event);
    // FormShow runs only on the first show; hiding and showing the window again skips it.
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

void TFrmPrincipalRO::Timer1Timer() {
    const format::Formatter formatter;
    const QDateTime now = m_setup.now();
    // Panel 1 shows the long date pattern "dddddd" and the time, with a space kept after the
    // seconds.
    m_status[1]->setText(formatter.formatDateTime(QStringLiteral("dddddd"), now) +
                         QStringLiteral(" - ") +
                         formatter.formatDateTime(QStringLiteral("h:mm:ss "), now));
    // The label is cut at the first "..." and rebuilt each tick, so the seconds never pile up. For
    // example, "Marcando os empenhos do FUNDEB (FM/FO)..." with 12500 ms elapsed becomes
    // "...(FM/FO)... 12 s" and stays that length on later ticks.
    if (markingRunning() && m_markingProgress->isVisible()) {
        const QString text = m_markingStatus->text().section(QStringLiteral("..."), 0, 0);
        m_markingStatus->setText(text +
                                 QStringLiteral("... %1 s").arg(m_markingClock.elapsed() / 1000));
    }
}

void TFrmPrincipalRO::cbMesRefChange() {
    // Passes the combo index, which is the month number minus one.
    annexes::changeMonth(*m_dmTce, context, m_cbMesRef->currentIndex());
}

void TFrmPrincipalRO::cbentChange() {
    annexes::changeEntity(*m_dmTce, context, m_cbent->currentText());
}

bool TFrmPrincipalRO::sqlMode() const {
    // False before FormCreate has built m_dmTce.
    return m_dmTce && m_dmTce->SQL_TAG == 1;
}

QString TFrmPrincipalRO::statusText(int panel) const {
    // Only panels 0 to 2 exist.
    return m_status[panel]->text();
}

void TFrmPrincipalRO::toggleSqlMode() {
    // The state is read from the label, so before FormCreate only the label and its tag change;
    // m_dmTce picks the state up only on later toggles.
    const bool on = !m_lblSql->isVisible();
    m_lblSql->setVisible(on);
    m_lblSql->setProperty("tag", on ? 1 : 0);
    if (m_dmTce)
        m_dmTce->SQL_TAG = on ? 1 : 0;
}

void TFrmPrincipalRO::SbSairClick() {
    // Ends the program only on a yes; a no leaves everything as it was.
    if (m_setup.ui->askYesNo(data::question::Exit, QStringLiteral("Sair?"),
                             QStringLiteral("Sair do QARVEL?"), data::MessageIcon::Question, false))
        requestEnd();
}

void TFrmPrincipalRO::requestEnd() {
    // The flag is what monthChosen, runCommand and gerarPacote check after their work or wait.
    // Calling this twice cancels, emits and closes again.
    m_endRequested = true;
    // The marking is one transaction and runs again at the next start: nothing is lost.
    if (m_marking)
        m_marking->cancel();
    emit programEndRequested();
    close();
}

annexes::Selection TFrmPrincipalRO::selection() const {
    // A snapshot of the month index and text, both link edits and the group name label, taken when
    // it is called.
    return annexes::Selection{m_cbMesRef->currentIndex(), m_cbMesRef->currentText(),
                              m_edVingrupo->text(), m_edVinCodigo->text(), m_lgrupo->text()};
}

void TFrmPrincipalRO::runCommand(const QString& checkBox) {
    const annexes::Command* command = annexes::findCommand(checkBox);
    // Nothing happens for a name missing from the table, or when FormCreate failed before building
    // the flow.
    if (!command || !m_flow)
        return;
    if (markingRunning()) {
        // The annexes read the marks: none runs on commitments half marked.
        m_setup.ui->pleaseWait(
            QStringLiteral("Aguardando o fim da marcação dos empenhos do FUNDEB para gerar o "
                           "%1...")
                .arg(command->title()));
        showMarkingStatus(QStringLiteral("Aguardando a marcação dos empenhos do FUNDEB..."), true);
        // The window is disabled during the blocking wait so no other command can be started. The
        // empty pleaseWait clears the waiting message.
        centralWidget()->setEnabled(false);
        waitForMarking();
        centralWidget()->setEnabled(true);
        m_setup.ui->pleaseWait(QString());
        // If the program was asked to end during the wait, the command is dropped.
        if (m_endRequested)
            return;
    }
    // The result goes out through annexCommandFinished along with the check box name.
    const annexes::RunResult result = m_flow->run(*command, selection());
    emit annexCommandFinished(checkBox, result);
}

void TFrmPrincipalRO::gerarPacote() {
    // MES_OK is checked before any wait or folder dialog, so an invalid month stops the package at
    // once.
    if (!m_flow || !m_flow->MES_OK(selection()))
        return;
    if (markingRunning()) {
        // The annexes read the marks: none runs on commitments half marked.
        showMarkingStatus(QStringLiteral("Aguardando a marcação dos empenhos do FUNDEB..."), true);
        centralWidget()->setEnabled(false);
        waitForMarking();
        centralWidget()->setEnabled(true);
        if (m_endRequested)
            return;
    }
    const annexes::Selection chosen = selection();
    const int month = chosen.monthIndex + 1;
    // The proposed folder lies in the "D" path and is named after the year and the two-digit
    // month; month index 2 gives a name ending in "_03".
    const QString proposed = QDir(m_setup.configuration->RETORNA_CAMINHO(QStringLiteral("D")))
                                 .filePath(QStringLiteral("PACOTE_%1_%2")
                                               .arg(context.ANO)
                                               .arg(month, 2, 10, QLatin1Char('0')));
    // The setup's hook wins when given. The dialog otherwise asks only for a parent folder and
    // appends the proposed folder's name to it; cancelling either way gives an empty path and
    // nothing is done.
    const QString folder =
        m_setup.choosePackageFolder
            ? m_setup.choosePackageFolder(this, proposed)
            : [this, &proposed] {
                  const QString parent = QFileDialog::getExistingDirectory(
                      this, QStringLiteral("Onde gravar o pacote do mês"),
                      QFileInfo(proposed).path());
                  return parent.isEmpty() ? QString()
                                          : QDir(parent).filePath(QFileInfo(proposed).fileName());
              }();
    if (folder.isEmpty())
        return;

    package::PackageRequest request;
    // The cover checks get a callable, so runChecks runs with the selection taken before the
    // folder dialog.
    request.checks = package::coverChecks([&] { return runChecks(chosen); });
    request.folder = folder;
    request.version = data::VersaoArquivo(QString(), m_setup.version);
    request.printTime = m_setup.now();
    request.concurrent = true;
    // The progress window is shown non-modally and lives on this stack. The callbacks below
    // capture it by reference, which holds because MonthPackage::run returns before it is closed.
    TfrmPacote window(
        QStringLiteral("%1 de %2").arg(context.NomeMes.value(month - 1)).arg(context.ANO), this);
    window.show();
    package::MonthPackage::Progress progress;
    progress.annexStarted = [&window](int index, int count, const QString& title) {
        window.annexStarted(index, count, title);
    };
    progress.pages = [&window](int pages) {
        window.setPages(pages);
    };
    progress.cancelRequested = [&window] {
        return window.cancelled();
    };
    // Two separate ways to stop: the progress window's cancel, and a stop request through the
    // interaction.
    progress.stopRequested = [this] {
        return m_setup.ui->stopRequested();
    };
    const package::PackageResult result =
        package::MonthPackage(*m_dm, *m_dmTce, m_formatter, context).run(request, chosen, progress);
    window.close();
    const QString shown = QDir::toNativeSeparators(folder);
    if (result.cancelled) {
        m_setup.ui->inform(QStringLiteral("Atenção"),
                           QStringLiteral("Pacote cancelado: nada foi gravado em %1.").arg(shown));
    } else if (result.failedCount() > 0) {
        QStringList failed;
        // Both Failed and NotPrinted annexes are listed, each as its title and reason, one per
        // line.
        for (const package::AnnexOutcome& annex : result.annexes) {
            if (annex.status == package::AnnexOutcome::Status::Failed ||
                annex.status == package::AnnexOutcome::Status::NotPrinted)
                failed << annex.command->title() + QStringLiteral(": ") + annex.reason;
        }
        // The last arg call fills %3 with the failure list and %4 with the summary file's name.
        m_setup.ui->inform(QStringLiteral("Atenção"),
                           QStringLiteral("Pacote gravado em %1, mas sem %2 anexo(s):\n%3\n\nO "
                                          "%4 da pasta diz quais e por quê.")
                               .arg(shown)
                               .arg(result.failedCount())
                               .arg(failed.join(u'\n'), result.summary),
                           data::MessageIcon::Warning);
    } else {
        m_setup.ui->inform(QStringLiteral("Pacote do mês"),
                           QStringLiteral("Pacote gravado em %1: %2 anexos no %3.")
                               .arg(shown)
                               .arg(result.annexes.size())
                               .arg(result.mergedPdf));
    }
    // Emitted in every case that reaches a result, with the folder, the cancel flag and the
    // failure count.
    emit packageFinished(folder, result.cancelled, result.failedCount());
}

void TFrmPrincipalRO::addLayoutMenu(QCheckBox* check, const annexes::Command& command) {
    // The menu opens on a right-click. It belongs to the check box, so it is deleted together with
    // it.
    check->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* menu = new QMenu(check);
    menu->setObjectName(command.layoutMenu->name);
    const QString name = command.checkBox;
    menu->addAction(QStringLiteral("Alterar Layout do Relatório"), this, [this, name] {
        // Looked up again by name when chosen; the name comes from the command table, so
        // findCommand finds it.
        guarded([this, name] { alterarLayout(*annexes::findCommand(name)); });
    });
    menu->addSeparator();
    menu->addAction(QStringLiteral("Restaurar Layout Inicial"), this, [this, name] {
        guarded([this, name] { restaurarLayout(*annexes::findCommand(name)); });
    });
    connect(check, &QWidget::customContextMenuRequested, menu,
            [menu, check](const QPoint& at) { menu->popup(check->mapToGlobal(at)); });
}

void TFrmPrincipalRO::alterarLayout(const annexes::Command& command) {
    // A command with a layout menu but no module factory only gets a message.
    if (!command.layoutMenu->module) {
        m_setup.ui->inform(
            QStringLiteral("Atenção"),
            QStringLiteral("O layout do %1 ainda não está disponível nesta versão do "
                           "QARVEL.")
                .arg(command.title()));
        return;
    }
    std::unique_ptr<annexes::AnnexModule> module = command.layoutMenu->module(*m_moduleContext);
    // The module's report loads its template from the "RTM" path and is set to save as a template,
    // so the designer hook, when given, edits the layout file itself.
    report::CarregaLayout(module->relatorio(),
                          m_setup.configuration->RETORNA_CAMINHO(QStringLiteral("RTM")),
                          module->declaration().templateFile);
    module->relatorio().setSaveAsTemplate(true);
    if (m_setup.runDesigner)
        m_setup.runDesigner(module->relatorio(), this);
}

void TFrmPrincipalRO::restaurarLayout(const annexes::Command& command) {
    // The file name comes from the module's declaration; without a module there is no layout
    // of this version to restore.
    if (!command.layoutMenu->module)
        return;
    const QString file = m_setup.configuration->RETORNA_CAMINHO(QStringLiteral("RTM")) +
                         command.layoutMenu->module(*m_moduleContext)->declaration().templateFile;
    if (!QFileInfo::exists(file))
        return;
    if (!m_setup.ui->askYesNo(
            data::question::RestoreLayout, QStringLiteral("ATENÇÃO"),
            QStringLiteral("Todas alterações efetuadas no layout serão desfeitas!\n"
                           " Deseja realmente restaurar o layout inicial ?"),
            data::MessageIcon::Question, false))
        return;
    // Restoring means deleting the saved layout file once the user says yes.
    QFile::remove(file);
    m_setup.ui->inform(QStringLiteral("ATENÇÃO"), QStringLiteral("layout inicial restaurado !"));
}

void TFrmPrincipalRO::edVingrupoExit() {
    const QString group = m_edVingrupo->text();
    // An empty box just clears the group name; no query runs.
    if (group.isEmpty()) {
        m_lgrupo->clear();
        return;
    }
    // A prefix match: the text goes through sqlLiteralBody before being placed between the quotes,
    // and "%" follows it. The name is taken from the first row returned.
    const fb::ResultSet rows =
        m_dmTce->Qr(QStringLiteral("select * FROM VINGRUPO WHERE VINGRUPO LIKE '") +
                    data::sqlLiteralBody(group) + QStringLiteral("%'"));
    if (!rows.isEmpty()) {
        m_lgrupo->setText(rows.value(0, QStringLiteral("VINGRUPONOME")).toString());
        return;
    }
    // No match informs the user and then opens the link search.
    m_setup.ui->inform(QStringLiteral("Atenção"),
                       QStringLiteral("Não existem vinculos iniciando com ") + group,
                       data::MessageIcon::None);
    btnconsultaPreClick();
}

void TFrmPrincipalRO::edVinCodigoExit() {
    const QString code = m_edVinCodigo->text();
    if (code.isEmpty()) {
        m_lcodigo->clear();
        return;
    }
    const QString group = m_edVingrupo->text();
    // Both the group and the code are matched as prefixes, so an empty group with a code matches
    // that code in any group.
    const fb::ResultSet rows =
        m_dmTce->Qr(QStringLiteral("select * FROM VINCODIGO WHERE VINGRUPO LIKE '") +
                    data::sqlLiteralBody(group) + QStringLiteral("%' and VINCODIGO like '") +
                    data::sqlLiteralBody(code) + QStringLiteral("%'"));
    if (!rows.isEmpty()) {
        m_lcodigo->setText(rows.value(0, QStringLiteral("VINCODIGONOME")).toString());
        return;
    }
    m_setup.ui->inform(QStringLiteral("Atenção"),
                       QStringLiteral("Não existem vinculos iniciando com grupo \"") + group +
                           QStringLiteral("\" and subgrupo iniciando com \"") + code + u'"',
                       data::MessageIcon::None);
    btnconsultaPreClick();
}

void TFrmPrincipalRO::btnconsultaPreClick() {
    data::LinkSearch search(m_dm->Conexao);
    // A cancelled search changes nothing. A choice fills both codes and both names at once, with
    // no look-up of its own.
    if (const auto choice = m_setup.ui->searchLink(search)) {
        m_edVingrupo->setText(choice->vingrupo);
        m_edVinCodigo->setText(choice->vincodigo);
        m_lgrupo->setText(choice->vingruponome);
        m_lcodigo->setText(choice->vincodigonome);
    }
    // The focus returns to the group box whether or not a link was chosen.
    m_edVingrupo->setFocus();
}

bool TFrmPrincipalRO::eventFilter(QObject* watched, QEvent* event) {
    // m_dmTce being null means FormCreate has not built it, and the checks need it to query.
    if (event->type() == QEvent::FocusOut && m_dmTce &&
        (watched == m_edVingrupo || watched == m_edVinCodigo) &&
        leavesTheBox(static_cast<QFocusEvent*>(event)->reason())) {
        // Run after the focus has moved: the checks may open message boxes and windows.
        const bool group = watched == m_edVingrupo;
        // Deferred with a zero-delay timer, so the check runs from the event loop after the focus
        // has moved, not inside the focus event.
        QTimer::singleShot(0, this, [this, group] {
            guarded([this, group] { group ? edVingrupoExit() : edVinCodigoExit(); });
        });
        // The focus event is not consumed; the box still gets its normal focus-out handling.
        return QMainWindow::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // The filter sees every widget in the application; keys in other windows, such as dialogs,
    // pass through untouched, so Escape there still closes the dialog.
    if (!widget || widget->window() != this)
        return QMainWindow::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // F10 and Escape act from any widget of this window and are consumed.
    if (key->key() == Qt::Key_F10) {
        toggleSqlMode();
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        requestEnd();
        return true;
    }
    if (watched == m_edVingrupo || watched == m_edVinCodigo) {
        // Only in the two link boxes do Return, Enter and Down move to the next control and Up to
        // the previous one; elsewhere these keys behave normally.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
            key->key() == Qt::Key_Down) {
            focusNextChild();
            return true;
        }
        if (key->key() == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace qarvel::app
