/*
 * Throws at construction when the temporary folder cannot be made; path() appends the separator.
 */
#include "tests/support/TempDir.h"

#include <stdexcept>

namespace qarvel::test {

TempDir::TempDir() {
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

QString TempDir::path() const {
    return m_dir.path() + u'/';
}

} // namespace qarvel::test
