#pragma once

#include <QString>

namespace qarvel::files {

// The operating system explains failures in English; the user reads a Portuguese sentence
// first, with the system's text kept behind it for support.

// The Portuguese sentence for an operating-system error number ("Disco cheio" for ENOSPC);
// empty for numbers without one.
QString systemErrorSentence(int errorNumber);

// The operating system's text as Qt reports it ("No space left on device") behind its
// Portuguese sentence: "Disco cheio (No space left on device)". A text of no known error stays
// as it is.
QString explainSystemText(const QString& systemText);

} // namespace qarvel::files
