// The main window's month tools: the checks across the month's annexes and the month's
// publication history.
#include "annexes/common/PublicationHistory.h"
#include "annexes/common/Publishing.h"
#include "app/TFrmPrincipalRO.h"
#include "checks/CheckText.h"
#include "checks/MonthChecks.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QPushButton>

namespace qarvel::app {

// Adds the two month tools as a column inside the given layout. Each click goes through guarded,
// so anything verificarMes or historicoMes throws reaches the application handler instead of
// leaving the slot.
void TFrmPrincipalRO::addMonthTools(QWidget* panel, QBoxLayout* layout) {
    auto* tools = new QVBoxLayout;
    auto* verify = new QPushButton(QStringLiteral("Verificar o mês"), panel);
    verify->setObjectName(QStringLiteral("btnVerificarMes"));
    verify->setToolTip(QStringLiteral("Confere os anexos do mês entre si e os percentuais "
                                      "mínimos de aplicação."));
    connect(verify, &QPushButton::clicked, this, [this] { guarded([this] { verificarMes(); }); });
    auto* history = new QPushButton(QStringLiteral("Histórico do mês"), panel);
    history->setObjectName(QStringLiteral("btnHistoricoMes"));
    history->setToolTip(QStringLiteral("Publicações do mês no Portal da Transparência."));
    connect(history, &QPushButton::clicked, this, [this] { guarded([this] { historicoMes(); }); });
    tools->addWidget(verify);
    tools->addWidget(history);
    layout->addLayout(tools);
}

// Gate used by both tools. It returns false without a module context, because FormCreate did not
// get that far. It returns true once the month combo has a selection. Otherwise it tells the user
// which action needs a month and returns false; `what` is spliced into the notice, e.g. "verificar
// os anexos".
bool TFrmPrincipalRO::monthChosenFor(const QString& what) {
    if (!m_moduleContext)
        return false;
    if (m_cbMesRef->currentIndex() >= 0)
        return true;
    m_setup.ui->inform(QStringLiteral("Atenção"),
                       QStringLiteral("Escolha o Mês Referente para %1!").arg(what));
    return false;
}

std::vector<checks::CheckResult> TFrmPrincipalRO::runChecks(const annexes::Selection& chosen) {
    m_setup.ui->pleaseWait(QStringLiteral("Verificando os anexos do mês..."));
    // On the way out, Close's destructor calls pleaseWait with an empty text, whether
    // runMonthChecks returns or throws. This undoes the pleaseWait call made just above.
    struct Close {
        data::Interaction& ui;
        ~Close() { ui.pleaseWait(QString()); }
    } close{*m_setup.ui};
    return checks::runMonthChecks(*m_moduleContext, context, chosen);
}

void TFrmPrincipalRO::verificarMes() {
    if (!monthChosenFor(QStringLiteral("verificar os anexos")))
        return;
    // waitForMarking handles events while it waits, so Esc can request the end meanwhile. In that
    // case nothing more runs.
    if (markingRunning()) {
        // The checks read the FUNDEB marks as the annexes do.
        waitForMarking();
        if (m_endRequested)
            return;
    }
    // The selection is read once and used for both the checks and the listing's title, so the two
    // describe the same entity and link.
    const annexes::Selection chosen = selection();
    const std::vector<checks::CheckResult> results = runChecks(chosen);
    m_setup.ui->listing(
        QStringLiteral("Verificações do mês"), QStringLiteral("VERIFICAÇÕES ENTRE ANEXOS DO MÊS."),
        checks::checksText(results, checks::checksTitle(context, chosen), m_formatter, true));
}

void TFrmPrincipalRO::historicoMes() {
    if (!monthChosenFor(QStringLiteral("ver o histórico")))
        return;
    // The archive is opened on the publishing history folder for the exercise year in context.ANO.
    const history::PublicationArchive archive(
        annexes::Publishing(*m_dm, *m_setup.ui).historyFolder(QString::number(context.ANO)));
    // The first two characters of the chosen month item serve as the month key, both for the
    // archive lookup and for the messages.
    const QString month = m_cbMesRef->currentText().left(2);
    const std::vector<history::ArchiveEntry> entries = archive.entries(month);
    // With no publications, a notice naming month/year replaces the listing.
    if (entries.empty()) {
        m_setup.ui->inform(
            QStringLiteral("Histórico"),
            QStringLiteral("Nenhuma publicação de %1/%2.").arg(month).arg(context.ANO));
        return;
    }
    m_setup.ui->listing(QStringLiteral("Histórico do mês"),
                        QStringLiteral("PUBLICAÇÕES DO MÊS NO PORTAL DA TRANSPARÊNCIA."),
                        QStringLiteral("Publicações de %1/%2\n\n").arg(month).arg(context.ANO) +
                            annexes::historyText(entries, archive));
}

} // namespace qarvel::app
