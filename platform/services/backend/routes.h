#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/base/error.h"
#include "platform/services/backend/store.h"
#include "platform/services/loopback_server.h"

namespace platform::services {

// What a device proves itself by; see LocalBackend.
inline constexpr const char* kDeviceKeyHeader = "X-Device-Key";

// Ends a call with an error status. Whatever the call had stored is rolled back.
class Refusal : public engine::Error {
 public:
  Refusal(int status, const std::string& why) : Error(why), status(status) {}
  int status;
};

// One request, as a route's handler sees it.
struct Call {
  std::string Header(const std::string& lowerCaseName) const;
  std::string Query(const std::string& name) const;
  // The body, which must be a JSON object.
  engine::Json Object() const;

  const ServerRequest& request;
  Store& store;
  std::string argument;  // the path segment that matched "*"
  Account account;       // whose token came with it; empty on an open route
};

struct Route {
  enum class Access { Player, Open };

  std::string_view method, path;  // a path may end in "/*"
  ServerReply (*handle)(Call& call);
  Access access = Access::Player;
};

inline ServerReply Reply(const engine::Json& json) { return {.body = json.Dump()}; }
inline ServerReply TextReply(std::string text) {
  return {.body = std::move(text), .contentType = "text/plain"};
}
// The member's text. Refuses the call if it is missing or blank.
const std::string& RequiredText(const engine::Json& object, std::string_view name);

// The account that a token stands for. Refuses the call if the token is bad or the user is gone.
Account Authenticate(Store& store, std::string_view token, TokenSigner::Use use);

// A profile as the service gives it to an account that never stored one.
engine::Json NewProfile();

std::span<const Route> AccountRoutes();
std::span<const Route> PlayerDataRoutes();
std::span<const Route> LogRoutes();
std::span<const Route> OfferRoutes();

}  // namespace platform::services
