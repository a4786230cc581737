#pragma once

#include <ibase.h>

namespace qarvel::fb::detail {

// Throws FirebirdError when the status vector holds an error.
void throwOnError(const ISC_STATUS* status);

} // namespace qarvel::fb::detail
