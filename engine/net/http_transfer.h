#pragma once

#include "engine/net/http.h"
#include "engine/net/network_call.h"

namespace engine {

// One blocking exchange through libcurl.
HttpResponse RunHttpTransfer(const HttpRequest& request, const ShouldStop& shouldStop);

}  // namespace engine
