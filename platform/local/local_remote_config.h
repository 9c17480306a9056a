#pragma once

#include <map>
#include <string>

#include "platform/remote_config.h"

namespace platform {

// Remote configuration without a server. A fetch reads the JSON file named by the setting
// remote.file, lays remote.values over it and the overrides over both, and is done at once.
class LocalRemoteConfig : public IRemoteConfig {
 public:
  // For the scripted player and tests: takes effect with the next fetch, until ResetGlobals().
  static void Override(std::string key, std::string text);

  engine::Task<> SetDefaultsAsync(engine::Json defaults) override;
  engine::Task<> FetchAsync(engine::TimeSpan cacheExpiration) override;
  engine::Task<> ActivateAsync() override;
  FetchInfo LastFetch() const override { return _lastFetch; }
  RemoteValue GetValue(std::string_view key) const override;
  std::vector<ActiveRemoteValue> AllValues() const override;

  using Texts = std::map<std::string, std::string, std::less<>>;

 private:
  Texts _defaults;
  Texts _fetched;
  Texts _active;
  FetchInfo _lastFetch{.status = FetchInfo::Status::Pending};
};

}  // namespace platform
