/*
 * Implements the command row's derived texts, its availability check and the builder that writes
 * rows one setting at a time. A CommandBuilder gathers settings into one Command, and a layout
 * menu over the command's own module is filled in only when the builder converts to Command.
 */
#include "annexes/common/Command.h"

namespace qarvel::annexes {

// A non-empty override always wins; otherwise every trailing blank is chopped, so "Anexo 01 -
// Balancete do Razão " gives "Anexo 01 - Balancete do Razão".
QString Command::title() const {
    if (!titleOverride.isEmpty())
        return titleOverride;
    QString text = caption;
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

QString Command::statusText() const {
    if (!statusOverride.isEmpty())
        return statusOverride;
    // Only IN 013/2004 commands end with "!"; commands on the other tabs keep a trailing blank
    // after the title instead.
    if (tab == Tab::IN13)
        return QStringLiteral("Gerando ") + title() + u'!';
    return QStringLiteral("Gerando ") + title() + u' ';
}

bool Command::available() const {
    // Refusal and NoCommand need no module, so they count as available even with a null factory;
    // every other kind needs one. The final return false is reached only for a value outside the
    // enumerators.
    switch (kind) {
    case CommandKind::Refusal:
    case CommandKind::NoCommand:
        return true;
    case CommandKind::Annex:
    case CommandKind::DataEntry06:
    case CommandKind::DataEntry24:
    case CommandKind::Councillors:
    case CommandKind::Managerial:
        // The register and analysis windows print through the module of their report.
        return module != nullptr;
    }
    return false;
}

CommandBuilder::CommandBuilder(const char* checkBox, const char* caption, Tab tab,
                               Section section) {
    m_command.checkBox = QString::fromUtf8(checkBox);
    m_command.caption = QString::fromUtf8(caption);
    m_command.tab = tab;
    m_command.section = section;
}

CommandBuilder& CommandBuilder::monthCheck() {
    m_command.monthCheck = true;
    return *this;
}

CommandBuilder& CommandBuilder::annual(AnnualQuestion question) {
    m_command.annual = question;
    return *this;
}

CommandBuilder& CommandBuilder::observation(const char* ins, const char* anexo) {
    m_command.observationIns = QString::fromUtf8(ins);
    m_command.observationAnexo = QString::fromUtf8(anexo);
    return *this;
}

CommandBuilder& CommandBuilder::kind(CommandKind kind) {
    m_command.kind = kind;
    return *this;
}

CommandBuilder& CommandBuilder::loadsTemplate() {
    m_command.loadsTemplate = true;
    return *this;
}

CommandBuilder& CommandBuilder::handOver(const char* letters) {
    m_command.handOver = QString::fromUtf8(letters);
    return *this;
}

CommandBuilder& CommandBuilder::publish(const char* code, PublicationMonth month) {
    m_command.publicationCode = QString::fromUtf8(code);
    m_command.publicationMonth = month;
    return *this;
}

// Sets the kind as well, so a later kind() call in the same chain replaces Refusal but keeps the
// message.
CommandBuilder& CommandBuilder::refusal(const char* message) {
    m_command.kind = CommandKind::Refusal;
    m_command.refusal = QString::fromUtf8(message);
    return *this;
}

CommandBuilder& CommandBuilder::title(const char* title) {
    m_command.titleOverride = QString::fromUtf8(title);
    return *this;
}

CommandBuilder& CommandBuilder::status(const char* text) {
    m_command.statusOverride = QString::fromUtf8(text);
    return *this;
}

CommandBuilder& CommandBuilder::withoutConfigReport() {
    m_command.configReport = false;
    return *this;
}

// The factory stays null here and is copied from the command's module on conversion, so this call
// may come before or after module<M>(); whichever layoutMenu overload is called last wins.
CommandBuilder& CommandBuilder::layoutMenu(const char* name) {
    m_command.layoutMenu = LayoutMenu{QString::fromUtf8(name), nullptr};
    m_ownLayoutMenu = true;
    return *this;
}

CommandBuilder& CommandBuilder::layoutMenu(const char* name, ModuleFactory module) {
    m_command.layoutMenu = LayoutMenu{QString::fromUtf8(name), std::move(module)};
    m_ownLayoutMenu = false;
    return *this;
}

// The own-module menu is resolved on this copy only, so the builder itself is left unchanged; a
// command with no module leaves the menu's factory null.
CommandBuilder::operator Command() const {
    Command command = m_command;
    if (m_ownLayoutMenu)
        command.layoutMenu->module = command.module;
    return command;
}

QString tabCaption(Tab tab) {
    switch (tab) {
    case Tab::IN13:
        return QStringLiteral("Inst. Normativa 013/2004");
    case Tab::Saude:
        return QStringLiteral("Inst. Normativa 022/2007 - Saúde");
    case Tab::Educacao:
        return QStringLiteral("Inst. Normativa 022/2007 - Educação");
    case Tab::Gerenciais:
        return QStringLiteral("Gerenciais");
    }
    return QString();
}

} // namespace qarvel::annexes
