#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace qarvel::analytics {

// The name=value pairs of a hit, in the order they are sent.
using Params = std::vector<std::pair<QString, QString>>;

} // namespace qarvel::analytics
