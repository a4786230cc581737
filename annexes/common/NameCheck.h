#pragma once

#include <QStringList>

namespace qarvel::report {
class Report;
}

namespace qarvel::annexes {

class AnnexModule;
struct AnnexDeclaration;

// Names that must resolve for an annex to print what it means to, each problem as one
// Portuguese line naming what is missing. A misspelled name would otherwise print blank or
// "0,00".

// Data items, variables and group breaks of the layout against the fields of their pipelines.
QStringList fieldProblems(const report::Report& report);
// Lookup keys and results against the fields of the open datasets.
QStringList lookupProblems(const AnnexModule& module);
// Items and bands the declaration names (handlers, labels, signature regions) against the
// layout.
QStringList itemProblems(const report::Report& report, const AnnexDeclaration& declaration);

} // namespace qarvel::annexes
