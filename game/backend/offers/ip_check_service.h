#pragma once

#include <map>
#include <memory>

#include "engine/async/task.h"
#include "engine/base/date_time.h"
#include "game/backend/auth/logger.h"
#include "game/backend/offers/ip_check_result.h"
#include "game/libs/prelude.h"

namespace pondero::backend {

// Asks an outside service whether an address belongs to a proxy, a VPN or the like, and remembers
// each answer for a while.
class IpCheckService : public Owner {
 public:
  static IpCheckService& Instance();

  explicit IpCheckService(std::optional<std::string> apiKey = {},
                          std::optional<TimeSpan> cacheTtl = {});
  // What is not given stays as it is.
  void Configure(std::optional<std::string> apiKey, std::optional<TimeSpan> cacheTtl);

  // By default the device's own public address. Fails only for a text that is no address; any
  // other trouble gives an Unknown result.
  Task<IpCheckResult> CheckAsync(std::string ipAddress = {});
  Task<bool> IsLegitimateAsync(std::string ipAddress = {});

  std::shared_ptr<ILogger> logger = std::make_shared<ConsoleLogger>();

 private:
  struct CacheEntry {
    DateTime expiresAt;
    IpCheckResult result;
  };

  Task<std::optional<std::string>> FindPublicAddress();
  Task<IpCheckResult> Ask(std::string address);
  IpCheckResult NotAnswered(const std::string& address, const std::string& reason) const;

  std::string _apiKey;
  TimeSpan _cacheTtl = TimeSpan::FromMinutes(60);
  std::map<std::string, CacheEntry> _cache;
};

}  // namespace pondero::backend
