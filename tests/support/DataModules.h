#pragma once

#include "data/ScriptedInteraction.h"
#include "data/TDmTCE.h"
#include "data/Tdm.h"
#include "tests/support/TestInstallation.h"

namespace qarvel::test {

// A fresh installation with the two data modules over it and a scripted user.
struct DataModules {
    explicit DataModules(int year = 2023) : test(year) {}

    TestInstallation test;
    data::ScriptedInteraction ui;
    data::Tdm dm{test.configuration(), test.account(), ui, [] {
                     return true;
                 }};
    data::TDmTCE dmTce{dm, ui};
};

} // namespace qarvel::test
