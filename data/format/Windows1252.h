#pragma once

#include <QByteArray>
#include <QString>

namespace qarvel::format {

// Windows-1252, the code page of the accounting product's files and databases.
QString decodeWindows1252(const QByteArray& bytes);
// Characters outside the code page become '?'.
QByteArray encodeWindows1252(const QString& text);

} // namespace qarvel::format
