#pragma once

#include <QString>

namespace qarvel::sql {

// The script that creates or replaces every installed procedure, run at each start.
QString installationScript();

// The rows of the rule tables ROE1 and ROS1 for the exercise 2020, written over the old ones.
QString rules2020Script();

} // namespace qarvel::sql
