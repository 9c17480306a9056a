/*
 * Turns the configured level name into a log threshold and sets it, unless a tool has lifted the
 * policy for this process.
 */
#include "game/core/boot/release_log_policy.h"

#include "engine/base/app_config.h"

namespace pondero {
namespace {

constexpr std::pair<std::string_view, LogLevel> kLevels[] = {
    {"debug", LogLevel::Debug}, {"info", LogLevel::Info},           {"warning", LogLevel::Warning},
    {"error", LogLevel::Error}, {"exception", LogLevel::Exception}, {"off", LogLevel::Off}};

struct LogSettings {
  static constexpr std::string_view kSection = "log";
  std::string level = "exception";
  JSON_FIELDS(level)

  LogLevel Threshold() const {
    for (const auto& [name, threshold] : kLevels) {
      if (name == level) return threshold;
    }
    // Names must match exactly, so "Debug" is refused. Validate calls this method just for the
    // throw.
    throw JsonError("level must be debug, info, warning, error, exception or off");
  }
  void Validate() const { Threshold(); }
};

struct Policy {
  bool lifted = false;
};

}  // namespace

void ReleaseLogPolicy::Apply() {
  if (!Global<Policy>().lifted) Log::SetThreshold(Config<LogSettings>().Threshold());
}

// Only later Apply calls are affected; a threshold already set stays as it is.
void ReleaseLogPolicy::Lift() { Global<Policy>().lifted = true; }

}  // namespace pondero
