#pragma once

#include "annexes/windows/WindowErrors.h"

#include <QDialog>

#include <exception>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace qarvel::annexes {

class ManagerialReport;

// The small window of a managerial analysis report: its title panel, the generate button
// (captioned "Aguarde !!!", a wait indicator while the report is produced), a picture and a
// progress bar. The report, its dataset and their work belong to the module it shows.
class TFrmGerAnalise : public QDialog {
    Q_OBJECT
public:
    TFrmGerAnalise(ManagerialReport& report, std::function<void(std::exception_ptr)> reportError,
                   QWidget* parent = nullptr);

    // Prints the report; errors propagate to the caller.
    void SpeedButton1Click();

    QLabel* Panel1 = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QLabel* Image1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

private:
    ManagerialReport& m_report;
    WindowErrors m_errors;
};

} // namespace qarvel::annexes
