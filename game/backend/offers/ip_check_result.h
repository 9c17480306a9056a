/*
 * Holds the outcome of an IP check: who seems to own the address, how risky it is and, if the
 * check failed, why.
 */
#pragma once

#include <optional>
#include <string>

#include "engine/base/enum_names.h"

namespace pondero::backend {

// The order matters: IsLegitimate accepts whatever comes up to Wireless, so a new suspicious type
// belongs after it.
enum class IpOwnerType {
  Residential,
  Business,
  Wireless,
  Hosting,
  Vpn,
  Proxy,
  Tor,
  Scraper,
  Compromised,
  Anonymous,
  Unknown
};
ENUM_NAMES(IpOwnerType, Residential, Business, Wireless, Hosting, Vpn, Proxy, Tor, Scraper,
           Compromised, Anonymous, Unknown)

// Whether it is an ordinary consumer's connection.
constexpr bool IsLegitimate(IpOwnerType type) { return type <= IpOwnerType::Wireless; }

struct IpCheckResult {
  // The check could not be made.
  static IpCheckResult Unknown(std::string ipAddress, std::string error) {
    // The type stays Unknown, so a failed check does not count as legitimate.
    return {.ipAddress = std::move(ipAddress), .risk = 100, .error = std::move(error)};
  }

  bool IsLegitimate() const { return backend::IsLegitimate(type); }
  std::string ToString() const;

  std::string ipAddress;
  IpOwnerType type = IpOwnerType::Unknown;
  // Tells an answered check whose type came out as Unknown from one that could not be made.
  bool completed = false;
  std::optional<std::string> provider, networkType;
  int risk = 0, confidence = 0;
  std::optional<std::string> countryCode, error;
};

}  // namespace pondero::backend
