#pragma once

#include "data/format/Money.h"

#include <QString>
#include <QStringList>

namespace qarvel::checks {

enum class CheckStatus {
    Passed,
    Failed,
    NotApplicable, // the selection makes the two figures incomparable; `note` says why
};

enum class CheckKind {
    Agreement, // two figures that must be equal
    Minimum,   // a rate (per cent) that must reach a legal minimum
};

// One check of a month: its two figures, exact to the cent, and the statements behind them.
struct CheckResult {
    QString id;
    QString name;
    QString description;
    CheckKind kind = CheckKind::Agreement;
    QString firstLabel;
    QString secondLabel;
    format::Money first;
    format::Money second;
    CheckStatus status = CheckStatus::Passed;
    QString note;
    // The statements the figures came from, in the order they ran: the drill-down.
    QStringList statements;

    format::Money difference() const { return first - second; }
};

} // namespace qarvel::checks
