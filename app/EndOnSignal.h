#pragma once

namespace qarvel::data {
class StopSignals;
}

namespace qarvel::app {

class QtInteraction;
class TFrmPrincipalRO;

// While it lives, SIGTERM and SIGINT end the program as if the user had closed the main
// window: the statement the database is running stops, every question and open dialog gets its
// safe answer, nothing more is published, and the window closes. Create it once the window's
// creation steps have run.
class EndOnSignal {
public:
    EndOnSignal(data::StopSignals& stop, TFrmPrincipalRO& window, QtInteraction& ui);
    ~EndOnSignal();
    EndOnSignal(const EndOnSignal&) = delete;
    EndOnSignal& operator=(const EndOnSignal&) = delete;

private:
    data::StopSignals& m_stop;
};

} // namespace qarvel::app
