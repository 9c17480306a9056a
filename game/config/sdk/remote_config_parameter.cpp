/*
 * Asks the platform's remote config for a key on each call, keeping nothing, and logs the read
 * failures that RemoteConfigParameter::Value() catches.
 */
#include "game/config/sdk/remote_config_parameter.h"

#include "engine/base/log.h"
#include "engine/base/seam.h"

namespace pondero::remote_detail {

platform::RemoteValue ActiveValue(std::string_view key) {
  return Seam<platform::IRemoteConfig>().GetValue(key);
}

void LogUnreadable(std::string_view key, const Error& error) {
  Log::Error("Failed to get Remote Config value for key '{}': {}", key, error.what());
}

}  // namespace pondero::remote_detail
