#pragma once

#include "engine/net/http.h"
#include "game/backend/rest/clients.h"

namespace pondero::backend {

// Joins a call's parts into the request as it goes on the wire. Throws ArgumentError for a header
// that could smuggle in another.
HttpRequest NewRequest(const std::string& baseUrl, const ApiCall& call);

}  // namespace pondero::backend
