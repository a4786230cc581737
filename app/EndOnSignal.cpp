#include "app/EndOnSignal.h"

#include "app/QtInteraction.h"
#include "app/TFrmPrincipalRO.h"
#include "data/StopSignals.h"

#include <QMetaObject>

namespace qarvel::app {

namespace {

// On the window's thread.
void endProgram(TFrmPrincipalRO& window, QtInteraction& ui) {
    ui.endWork();
    window.requestEnd();
}

} // namespace

EndOnSignal::EndOnSignal(data::StopSignals& stop, TFrmPrincipalRO& window, QtInteraction& ui)
    : m_stop(stop) {
    // Runs on the thread that waits for the signals: the window's thread may be busy inside a
    // statement, which stops at once, or inside a dialog, whose loop runs the queued end.
    m_stop.setHandler([&window, &ui](int) {
        if (data::Tdm* dm = window.dm()) {
            dm->Conexao.cancel();
            dm->ConexaoPCASP.cancel();
        }
        QMetaObject::invokeMethod(
            &window, [&window, &ui] { endProgram(window, ui); }, Qt::QueuedConnection);
    });
    if (m_stop.requested())
        QMetaObject::invokeMethod(
            &window, [&window, &ui] { endProgram(window, ui); }, Qt::QueuedConnection);
}

EndOnSignal::~EndOnSignal() {
    m_stop.setHandler({});
}

} // namespace qarvel::app
