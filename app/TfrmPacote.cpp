/*
 * The progress window for the month's package. The generating code calls annexStarted for each
 * annex, setPages as pages are laid out, and cancelled() to poll. Each of these pumps the event
 * loop on the calling thread, so the window repaints and a Cancelar click or Esc gets seen while
 * the work runs. setPages and cancelled pump at most once every kEventIntervalMs. Cancel only sets
 * the flag, disables the button and changes the text; stopping is up to the caller.
 */
#include "app/TfrmPacote.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace qarvel::app {

namespace {

// How often a long annex lets the window repaint and read its button and keys.
constexpr int kEventIntervalMs = 50;

} // namespace

// CustomizeWindowHint with only a title hint leaves no close button, so Cancelar and Esc are the
// only ways out offered.
TfrmPacote::TfrmPacote(const QString& monthText, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_annex(new QLabel(this)), m_pages(new QLabel(this)), m_bar(new QProgressBar(this)),
      m_cancel(new QPushButton(QStringLiteral("Cancelar"), this)) {
    setObjectName(QStringLiteral("frmPacote"));
    setWindowTitle(QStringLiteral("Gerar pacote do mês"));
    setWindowModality(Qt::ApplicationModal);
    setFixedWidth(520);

    auto* title = new QLabel(QStringLiteral("Gerando o pacote de %1").arg(monthText), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    m_annex->setObjectName(QStringLiteral("lblAnexo"));
    m_annex->setWordWrap(true);
    // Two lines are reserved so that a wrapped annex title does not make the window jump in
    // height.
    m_annex->setMinimumHeight(m_annex->fontMetrics().lineSpacing() * 2);
    m_pages->setObjectName(QStringLiteral("lblPaginas"));
    m_bar->setObjectName(QStringLiteral("pbPacote"));
    // Shows, for example, "2 de 10 anexos".
    m_bar->setFormat(QStringLiteral("%v de %m anexos"));
    m_cancel->setObjectName(QStringLiteral("btnCancelar"));
    connect(m_cancel, &QPushButton::clicked, this, &TfrmPacote::cancel);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_pages, 1);
    bottom->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(m_annex);
    layout->addWidget(m_bar);
    layout->addLayout(bottom);
    // Started here so that the first throttled pump waits a full interval.
    m_sinceEvents.start();
}

void TfrmPacote::annexStarted(int index, int count, const QString& title) {
    m_bar->setRange(0, count);
    // The bar shows the annexes finished so far, while the label counts from one. The first of 10
    // annexes shows "(1 de 10)" with the bar at 0 of 10.
    m_bar->setValue(index);
    if (!m_cancelled) {
        m_annex->setText(QStringLiteral("%1 (%2 de %3)").arg(title).arg(index + 1).arg(count));
        m_pages->clear();
    }
    // A new annex always pumps events at once, whatever the interval.
    processEvents(true);
}

void TfrmPacote::setPages(int pages) {
    if (!m_cancelled)
        m_pages->setText(QStringLiteral("Páginas geradas: %1").arg(pages));
    processEvents(false);
}

// Not const, because it pumps events first; a click or Esc handled during that pump can set the
// flag that it then returns.
bool TfrmPacote::cancelled() {
    processEvents(false);
    return m_cancelled;
}

void TfrmPacote::cancel() {
    m_cancelled = true;
    m_cancel->setEnabled(false);
    m_pages->setText(QStringLiteral("Cancelando: nada do pacote será gravado..."));
}

QString TfrmPacote::annexText() const {
    return m_annex->text();
}

void TfrmPacote::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        cancel();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfrmPacote::processEvents(bool now) {
    // The throttle: calls without `now` within 50 ms of the last pump return at once.
    if (!now && m_sinceEvents.elapsed() < kEventIntervalMs)
        return;
    QApplication::processEvents();
    m_sinceEvents.start();
}

} // namespace qarvel::app
