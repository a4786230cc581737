#pragma once

#include <QString>

namespace qarvel::sql {

// The script that creates or replaces every installed procedure, run at each start.
QString installationScript();

} // namespace qarvel::sql
