#pragma once

#include "data/format/Formatter.h"
#include "data/format/Money.h"
#include "report/core/PageSet.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace qarvel::package {

// A figure that two annexes must agree on, as the cover prints it.
struct CheckLine {
    QString name;
    bool passed = false;
    format::Money first;
    format::Money second;
    format::Money difference;
    QString status;       // as printed; "Confere" or "NÃO CONFERE" when empty
    bool compared = true; // false: the selection makes the figures incomparable, none printed
    bool percent = false; // the figures are rates in per cent
};

// What the cover says about the package.
struct CoverInfo {
    QString municipality;
    QString entity;    // the entity's name; empty for all entities
    QString monthText; // "Março de 2026"
    QDateTime generatedAt;
    QString version;
};

// One line of the index: an annex and where it starts in the merged document, or why it is
// not there.
struct IndexLine {
    QString code; // the publication code, such as "05_IN13"
    QString title;
    int pages = 0;     // its pages in the merged document; 0 when it is not there
    QString status;    // "Gerado", "Falhou", ...
    QString reason;    // why it is not there
    int firstPage = 0; // set by layOutFront: the page number in the merged document
};

// The cover (municipality, entity, month, date, version, the checks) and the index, as
// pages to put in front of the annexes. The index's page numbers count the front pages
// themselves: the annex of the first line with pages starts right after them.
report::PageSet layOutFront(const CoverInfo& info, const std::vector<CheckLine>& checks,
                            std::vector<IndexLine>& index, const format::Formatter& formatter);

} // namespace qarvel::package
