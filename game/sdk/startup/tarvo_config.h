#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/json_fields.h"
#include "game/libs/logging/tarvo_logger.h"
#include "platform/attribution_sdk.h"

namespace pondero {

// What identifies the game to its backend and to the attribution SDK.
struct ITarvoConfig {
  std::string GameId;
  std::string AdjustAppToken;
  platform::AttributionEnvironment AdjustEnvironment = platform::AttributionEnvironment::Production;
};

// Those values as the build ships them.
struct TarvoConfigAsset : ITarvoConfig {
  JSON_FIELDS(JsonName("gameId", GameId), JsonName("adjustAppToken", AdjustAppToken),
              JsonName("adjustEnvironment", AdjustEnvironment))
};

// The SDK layer's configuration. Empty until the start-up applies the asset.
class TarvoConfig : public ITarvoConfig {
 public:
  using LogLevel = TarvoLogger::LogLevel;
  using LogLevelResolver = std::function<std::optional<LogLevel>()>;

  static TarvoConfig& Instance();

  // Also settles the SDK logger's level anew.
  void Apply(const ITarvoConfig& provider);
  LogLevel TarvoLoggerLogLevel() const { return TarvoLogger::CurrentLevel(); }

  // The first resolver that has an answer decides; without one only errors are logged.
  static void RegisterLogLevelResolver(LogLevelResolver resolver, bool prepend = false);
  static LogLevel ResolveLogLevelFromPolicy();
  static std::optional<LogLevel> ResolveDevelopmentBuildLogLevel();

 private:
  std::vector<LogLevelResolver> _logLevelResolvers{&ResolveDevelopmentBuildLogLevel};
};

struct TarvoVersions {
  static constexpr auto SdkVersion = "4.2.2";
};

}  // namespace pondero
