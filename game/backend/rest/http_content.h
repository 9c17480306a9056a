#pragma once

#include <string>

#include "game/backend/rest/configuration.h"

namespace pondero::backend {

inline constexpr const char* kFormContentType = "application/x-www-form-urlencoded";

// A request's body and its media type.
struct HttpContent {
  std::string type, bytes;
};

HttpContent JsonContent(const Json& json);
HttpContent FormContent(const TextMap& fields);

}  // namespace pondero::backend
