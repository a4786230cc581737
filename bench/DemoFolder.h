#pragma once

#include "fixture/Installation.h"

#include <QString>

#include <optional>

namespace qarvel::bench {

// The demo installation in `folder`, with the exercise year its VORN.INI names. Prints a
// message and gives nothing when the folder holds no demo installation.
std::optional<fixture::Installation> demoInstallation(const QString& folder);

} // namespace qarvel::bench
