#pragma once

#include <string>
#include <string_view>

namespace pondero::backend {

// Where services are looked for when no setting names them. The game wires it to the backend that
// runs inside the process.
class ILocalBackend {
 public:
  virtual ~ILocalBackend() = default;
  // Unwired: a port on which nothing listens.
  virtual std::string Address() { return "http://127.0.0.1:1"; }
};

// Keys of "backend.services" for the services that have no client of the common kind.
inline constexpr std::string_view kRewardService = "reward";
inline constexpr std::string_view kIpCheckService = "ipCheck";
inline constexpr std::string_view kNotificationService = "notifications";
inline constexpr std::string_view kUserService = "users";

// A service's own setting, else the shared host and `sharedHostPath`. Never ends in a slash.
std::string ServiceAddress(std::string_view setting, std::string_view sharedHostPath = {});
// The same without its scheme.
std::string ServiceHost(std::string_view setting);

}  // namespace pondero::backend
