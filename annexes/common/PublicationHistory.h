#pragma once

#include "data/Interaction.h"
#include "data/Tdm.h"
#include "history/PublicationArchive.h"

#include <QString>

#include <vector>

namespace qarvel::annexes {

// The archive entry a publication of this selection gets (or the one it compares with): code,
// year, month of the file, selected entity and link.
history::ArchiveEntry selectionEntry(const QString& code, const QString& year,
                                     const QString& monthBoxText, const QString& entity,
                                     const QString& linkGroup, const QString& linkCode);

// Before publishing again what was published: tells what changed in the printed lines since
// the last publication of the same selection (or that nothing did) and asks whether to go on.
// True when there was none, or on Yes. The question's id is "republicar".
bool confirmRepublication(data::Interaction& ui, const history::PublicationArchive& archive,
                          const history::ArchiveEntry& next);

// Archives a publication that took place: the PDF, who and when, and the month's source
// totals. A failure is told as a notice; the publication stands.
void archivePublication(data::Tdm& dm, data::Interaction& ui,
                        const history::PublicationArchive& archive, history::ArchiveEntry entry,
                        const QByteArray& pdf);

// Warns, as a notice, when the source totals of a month already published differ from those
// recorded at its last publication: the accounting data was edited after it was sent.
void warnOfChangedSources(data::Tdm& dm, data::Interaction& ui,
                          const history::PublicationArchive& archive,
                          const history::ArchiveEntry& like);

// The publications of a month, one paragraph each, oldest first.
QString historyText(const std::vector<history::ArchiveEntry>& entries,
                    const history::PublicationArchive& archive);

} // namespace qarvel::annexes
