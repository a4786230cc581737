#pragma once

#include "data/firebird/FirebirdError.h"

#include <QString>

namespace qarvel::data {

// Firebird explains failures in English; the user reads a Portuguese sentence first, with
// Firebird's text kept behind it for support (the operating system's: files/SystemError.h).

// The Portuguese sentence for what Firebird reported: a conflict with another workstation, a
// row the database refused, a lost server, a full disk, ...; empty when none fits.
QString firebirdErrorSentence(const fb::FirebirdError& error);

// Firebird's text behind its Portuguese sentence; Firebird's text alone when none fits.
QString explainFirebirdError(const fb::FirebirdError& error);

// Whether the connection to the server was lost: after such an error while committing, nobody
// can tell here whether the commit was done.
bool isConnectionLost(const fb::FirebirdError& error);

} // namespace qarvel::data
