#pragma once

#include "data/Interaction.h"
#include "data/Tdm.h"

#include <QString>

#include <functional>

namespace qarvel::annexes {

// Publishing a printed annex to the transparency portal: the PDF goes to the year's "ANEXOS"
// folder and into TAB_TRANSP_WEB, one row per exercise, entity, code and period.
class Publishing {
public:
    // Writes the report as a PDF file without any dialog.
    using ExportPdf = std::function<void(const QString& file)>;

    Publishing(data::Tdm& dm, data::Interaction& ui) : m_dm(dm), m_ui(ui) {}

    struct Request {
        QString year;
        QString code; // publication code, such as "05_IN13"
        QString title;
        QString monthText;    // month text handed over: the month box text or "12"
        QString monthBoxText; // the month box as it stands, for the file name
        QString entity;       // the selected entity; empty for all
    };

    // Asks, exports and stores; returns whether a row was stored.
    bool Transparencia(const Request& request, const ExportPdf& exportPdf);

    // Stores one PDF file; true also when the file does not exist (nothing to store). Errors
    // are shown as "O seguinte erro ocorreu:" and nothing is stored.
    bool GravaTransparencia(const QString& exercise, const QString& entity, const QString& group,
                            const QString& file, const QString& period, const QString& title,
                            const QString& reportCode, const QString& subgroup);

    // The folder and file a publication writes.
    QString publishedFile(const Request& request) const;

private:
    QString mainEntity();

    data::Tdm& m_dm;
    data::Interaction& m_ui;
};

} // namespace qarvel::annexes
