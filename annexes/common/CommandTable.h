#pragma once

#include <QString>

#include <vector>

namespace qarvel::annexes {

// The main window's tabs, in order.
enum class Tab { IN13, Saude, Educacao, Gerenciais };
// Where a check box sits inside its tab.
enum class Section { Mensais, Anuais, None };

// One annex command: a check box of the main window.
struct Command {
    QString checkBox; // component name, such as "CheckBox5"
    QString caption;  // literal; many end with a blank
    Tab tab;
    Section section;

    // The title handed to publishing and status texts: the caption without its trailing blank.
    QString title() const;
};

// Every annex command, in the order the tabs show them.
const std::vector<Command>& commandTable();
const Command* findCommand(const QString& checkBox);

QString tabCaption(Tab tab);

} // namespace qarvel::annexes
