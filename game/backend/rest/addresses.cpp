/*
 * Works out the base address of a service from the "backend" section of the configuration. A
 * service's own entry comes first, then the shared address, then the local backend behind the
 * seam. ServiceHost builds on the same choice and relies on the scheme that RequireHttp demands.
 */
#include "game/backend/rest/addresses.h"

#include <fmt/format.h>

#include <map>
#include <set>

#include "engine/base/app_config.h"
#include "engine/base/seam.h"
#include "game/backend/rest/service.h"

namespace pondero::backend {
namespace {

void RequireHttp(const std::string& name, const std::string& address) {
  if (address.starts_with("http://") || address.starts_with("https://")) return;
  throw JsonError(name + ": expected an address that begins with http:// or https://");
}

struct BackendSettings {
  static constexpr std::string_view kSection = "backend";
  std::string address;
  std::map<std::string, std::string> services;
  JSON_FIELDS(address, services)

  void Validate() const {
    if (!address.empty()) RequireHttp("address", address);
    // The valid keys are these four and the setting name of each Service profile, so a misspelt
    // key is reported by name instead of being ignored.
    std::set known{kRewardService, kIpCheckService, kNotificationService, kUserService};
    for (int i = 0; i < kServiceCount; ++i) known.insert(ProfileOf(Service(i)).setting);
    for (const auto& [name, value] : services) {
      if (!known.contains(name)) throw JsonError(fmt::format("services.{}: no such service", name));
      RequireHttp("services." + name, value);
    }
  }
};

std::string WithoutLastSlash(std::string address) {
  while (address.ends_with('/')) address.pop_back();
  return address;
}

}  // namespace

std::string ServiceAddress(std::string_view setting, std::string_view sharedHostPath) {
  const BackendSettings& settings = Config<BackendSettings>();
  const auto own = settings.services.find(std::string(setting));
  // An own entry is taken as complete, without sharedHostPath: one that ends in "/a/" gives an
  // address ending in "/a", whatever path was passed.
  if (own != settings.services.end()) return WithoutLastSlash(own->second);
  const std::string host =
      settings.address.empty() ? Seam<ILocalBackend>().Address() : settings.address;
  return WithoutLastSlash(host).append(sharedHostPath);
}

std::string ServiceHost(std::string_view setting) {
  const std::string address = ServiceAddress(setting);
  // The 3 is the length of "://". The local backend's address needs a scheme as well, as it takes
  // this way too.
  return address.substr(address.find("://") + 3);
}

}  // namespace pondero::backend
