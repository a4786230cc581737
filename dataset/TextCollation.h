#pragma once

#include <QStringView>

namespace qarvel::dataset {

// Orders texts as a reader of Portuguese expects, the same on every machine: first by letters
// without accents or case ("Ávila" next to "Avila", before "Bento"), then unaccented before
// accented, then lower case before upper case, then by code point. Zero only for equal texts.
int compareText(QStringView a, QStringView b);

// Equality ignoring case (accents still count), for case-insensitive searches.
bool equalsIgnoringCase(QStringView a, QStringView b);

} // namespace qarvel::dataset
