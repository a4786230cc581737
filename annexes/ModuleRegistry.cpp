/*
 * Maps the module class names of the command table to factories and answers whether a command can
 * run in this build.
 */
#include "annexes/ModuleRegistry.h"

#include "annexes/in13/TDmAnexo05.h"

namespace qarvel::annexes {

namespace {

template <typename Module> std::unique_ptr<AnnexModule> make(ModuleContext& context) {
    return std::make_unique<Module>(context);
}

} // namespace

const ModuleRegistry& annexModules() {
    // Built once on the first call. Only TDmAnexo05 is registered, so any other module name makes
    // isAvailable false.
    static const ModuleRegistry registry{
        {QStringLiteral("TDmAnexo05"), make<TDmAnexo05>},
    };
    return registry;
}

bool isAvailable(const Command& command) {
    if (command.variant == Variant::Refusal || command.variant == Variant::NoCommand)
        return true;
    // Refusals and boxes without a command need no module. Every other command depends on its
    // module name being a registry key.
    return annexModules().count(command.module) > 0;
}

} // namespace qarvel::annexes
