#pragma once

#include "engine/async/task.h"
#include "game/libs/prelude.h"

namespace pondero {

// Renews the access token once it has run out, so that a call to the backend is not refused for
// the token's age. A failed renewal throws, and the caller tries again later.
Task<> FreshAccessTokenAsync();

}  // namespace pondero
