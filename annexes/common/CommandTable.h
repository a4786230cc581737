#pragma once

#include <QString>

#include <vector>

namespace qarvel::annexes {

// The main window's tabs, in order.
enum class Tab { IN13, Saude, Educacao, Gerenciais };
// Where a check box sits inside its tab.
enum class Section { Mensais, Anuais, None };
// The question an annual annex asks when the month is not December.
enum class AnnualQuestion { None, A13, A13Yes, A22 };
// The month text handed to publishing.
enum class PublicationMonth { Month, Twelve, None };
// How a command departs from the common generation flow.
enum class Variant {
    Normal,
    Refusal,     // only shows its message
    Annex02,     // asks about zero-balance accounts
    Annex18,     // asks about reallocations
    DataEntry06, // typed data window after the observation
    DataEntry24, // typed data window before the observation
    Councillors, // the councillors' register window
    Managerial,  // an analysis window, no publication
    NoCommand,   // a check box without a command
};

// One annex command: a check box of the main window and everything fixed about its run.
struct Command {
    QString checkBox; // component name, such as "CheckBox5"
    QString caption;  // literal; many end with a blank
    Tab tab;
    Section section;
    bool monthCheck;
    AnnualQuestion annual;
    QString observationIns; // RO_OBS key; empty when the command shows no observation
    QString observationAnexo;
    QString module;       // the class the command creates
    QString templateFile; // loaded from the template folder when present
    QString handOver;     // letters of the fields filled before printing
    QString publicationCode;
    PublicationMonth publicationMonth;
    Variant variant;
    QString refusal;        // the message of a refusing command
    QString titleOverride;  // when the title is not the caption
    QString statusOverride; // when the status text is not the usual one
    bool configReport;      // whether the report's output settings are applied
    QString popup;          // the layout pop-up menu, when the check box has one
    QString popupTemplate;  // the file its two items work on
    QString popupModule;    // the object its designer item creates

    // The title handed to publishing: the caption without its trailing blank, unless fixed.
    QString title() const;
    // The please-wait text of the run.
    QString statusText() const;
    bool hands(QChar letter) const { return handOver.contains(letter); }
};

// Every command, in the order the tabs show them.
const std::vector<Command>& commandTable();
const Command* findCommand(const QString& checkBox);

QString tabCaption(Tab tab);

} // namespace qarvel::annexes
