/*
 * Converts a DeviceType to and from its name. Parsing compares against deviceName(), so the two
 * directions stay in step.
 */
#include "report/core/PrintSettings.h"

namespace qarvel::report {

std::optional<DeviceType> deviceFromName(const QString& name) {
    // Case-insensitive, so "pdf" gives Pdf; an unknown name gives nullopt.
    for (DeviceType device : {DeviceType::Screen, DeviceType::Printer, DeviceType::Pdf}) {
        if (name.compare(deviceName(device), Qt::CaseInsensitive) == 0)
            return device;
    }
    return std::nullopt;
}

QString deviceName(DeviceType device) {
    switch (device) {
    case DeviceType::Screen:
        return QStringLiteral("Screen");
    case DeviceType::Printer:
        return QStringLiteral("Printer");
    case DeviceType::Pdf:
        return QStringLiteral("PDF");
    }
    // Reached only for a value outside the enumerators.
    return QString();
}

} // namespace qarvel::report
