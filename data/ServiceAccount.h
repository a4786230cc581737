#pragma once

#include <QString>

namespace qarvel::data {

// The Firebird account the program logs in with. It is a setting: the environment variables
// QARVEL_FB_USER and QARVEL_FB_PASSWORD override the values the build was configured with.
struct ServiceAccount {
    QString user;
    QString password;

    static ServiceAccount fromEnvironment();
};

} // namespace qarvel::data
