#include "annexes/ModuleRegistry.h"

#include "annexes/in13/TDmAnexo05.h"

namespace qarvel::annexes {

namespace {

template <typename Module> std::unique_ptr<AnnexModule> make(ModuleContext& context) {
    return std::make_unique<Module>(context);
}

} // namespace

const ModuleRegistry& annexModules() {
    static const ModuleRegistry registry{
        {QStringLiteral("TDmAnexo05"), make<TDmAnexo05>},
    };
    return registry;
}

} // namespace qarvel::annexes
