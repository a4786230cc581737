#pragma once

#include <QString>

namespace qarvel::analytics {

// The client's own section of the accounting product's VORN.INI.
struct AnalyticsSection {
    QString city;
    QString region;
    QString country;
    bool firstOpen = true; // the file had no first_open key, or "S" in it

    // city + "," + region + "," + country
    QString location() const;
};

// Writes each missing key of the section (cidade and estado from the entity register, pais
// "Brasil", first_open "N") and reads the section back, keeping every other byte of the file.
// A key that fails leaves its item empty (first_open: sets the flag). A file that cannot be
// read is never written, and a missing one is not created.
AnalyticsSection loadAnalyticsSection(const QString& vornIniPath, const QString& entityCity,
                                      const QString& entityState);

} // namespace qarvel::analytics
