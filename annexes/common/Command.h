#pragma once

#include "annexes/common/AnnexDeclaration.h"
#include "annexes/common/ModuleContext.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace qarvel::annexes {

class AnnexModule;

// The main window's tabs, in order.
enum class Tab { IN13, Saude, Educacao, Gerenciais };
// Where a check box sits inside its tab.
enum class Section { Mensais, Anuais, None };
// The question an annual annex asks when the month is not December.
enum class AnnualQuestion { None, A13, A13Yes, A22 };
// The month text handed to publishing.
enum class PublicationMonth { Month, Twelve, None };
// What a check box does besides (or instead of) generating an annex module.
enum class CommandKind {
    Annex,       // the common flow
    Refusal,     // only shows its message
    DataEntry06, // typed data window after the observation
    DataEntry24, // typed data window before the observation
    Councillors, // the councillors' register window
    Managerial,  // an analysis window, no publication
    NoCommand,   // a check box without a command
};

using ModuleFactory = std::function<std::unique_ptr<AnnexModule>(ModuleContext&)>;

template <typename Module> ModuleFactory moduleFactory() {
    return [](ModuleContext& context) -> std::unique_ptr<AnnexModule> {
        return std::make_unique<Module>(context);
    };
}

// The module on its original statements, for a module that runs faster equivalents of them;
// null for the others.
template <typename Module> ModuleFactory referenceFactory() {
    if constexpr (std::is_constructible_v<Module, ModuleContext&, StatementSet>) {
        return [](ModuleContext& context) -> std::unique_ptr<AnnexModule> {
            return std::make_unique<Module>(context, StatementSet::Reference);
        };
    } else {
        return nullptr;
    }
}

// The pop-up menu of a check box: "Alterar Layout do Relatório" opens the designer on the
// layout of `module`, "Restaurar Layout Inicial" deletes its file from the template folder.
struct LayoutMenu {
    QString name;         // component name, such as "pop1"
    ModuleFactory module; // null: the module whose layout it edits is not built yet
};

// One annex command: a check box of the main window and everything fixed about its run.
struct Command {
    QString checkBox; // component name, such as "CheckBox5"
    QString caption;  // literal; many end with a blank
    Tab tab = Tab::IN13;
    Section section = Section::None;
    CommandKind kind = CommandKind::Annex;
    bool monthCheck = false;
    AnnualQuestion annual = AnnualQuestion::None;
    QString observationIns; // RO_OBS key; empty when the command shows no observation
    QString observationAnexo;
    ModuleFactory module;       // null: the module is not built yet
    ModuleFactory reference;    // the same module on its original statements, if it runs others
    bool loadsTemplate = false; // the module's template file replaces its built-in layout
    QString handOver;           // letters of the fields filled before printing
    QString publicationCode;
    PublicationMonth publicationMonth = PublicationMonth::None;
    QString refusal;          // the message of a refusing command
    QString titleOverride;    // when the title is not the caption
    QString statusOverride;   // when the status text is not the usual one
    bool configReport = true; // whether CONFIG.INI's output settings are applied
    std::optional<LayoutMenu> layoutMenu;

    // The title handed to publishing: the caption without its trailing blank, unless fixed.
    QString title() const;
    // The please-wait text of the run.
    QString statusText() const;
    bool hands(QChar letter) const { return handOver.contains(letter); }
    // False for a command whose module or window is not part of this version yet.
    bool available() const;
};

// Writes a command row by name, one setting at a time.
class CommandBuilder {
public:
    CommandBuilder(const char* checkBox, const char* caption, Tab tab, Section section);

    CommandBuilder& monthCheck();
    CommandBuilder& annual(AnnualQuestion question);
    CommandBuilder& observation(const char* ins, const char* anexo);
    template <typename Module> CommandBuilder& module() {
        m_command.module = moduleFactory<Module>();
        m_command.reference = referenceFactory<Module>();
        return *this;
    }
    CommandBuilder& kind(CommandKind kind);
    CommandBuilder& loadsTemplate();
    CommandBuilder& handOver(const char* letters);
    CommandBuilder& publish(const char* code, PublicationMonth month);
    CommandBuilder& refusal(const char* message);
    CommandBuilder& title(const char* title);
    CommandBuilder& status(const char* text);
    CommandBuilder& withoutConfigReport();
    // A layout menu over the command's own module.
    CommandBuilder& layoutMenu(const char* name);
    // A layout menu over another module (null when that one is not built yet).
    CommandBuilder& layoutMenu(const char* name, ModuleFactory module);

    operator Command() const; // NOLINT: rows are written as builders

private:
    Command m_command;
    bool m_ownLayoutMenu = false;
};

QString tabCaption(Tab tab);

} // namespace qarvel::annexes
