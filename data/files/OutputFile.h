#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace qarvel::files {

// Writes `bytes` to the output `path`. A regular file (or a path where nothing exists yet) is
// written to a temporary file in the same folder and renamed into place, so a failure never
// leaves it half-written. Anything else that exists there (a device such as /dev/null or
// /dev/stdout, a pipe) is opened and written directly: it is never replaced. Returns the
// system's reason when the bytes could not be written.
std::optional<QString> writeOutputFile(const QString& path, const QByteArray& bytes);

// Whether `path` names something that exists and is neither a regular file nor a folder.
bool isSpecialFile(const QString& path);

} // namespace qarvel::files
