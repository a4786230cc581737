#pragma once

#include <QString>
#include <QTemporaryDir>

namespace qarvel::test {

// A temporary folder removed with the object; path() ends with "/".
class TempDir {
public:
    TempDir();
    QString path() const;
    QString file(const QString& name) const { return path() + name; }

private:
    QTemporaryDir m_dir;
};

} // namespace qarvel::test
