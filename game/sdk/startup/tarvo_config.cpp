/*
 * Keeps the one global configuration and settles the logger's level from an ordered list of
 * resolvers, which is asked again on each Apply.
 */
#include "game/sdk/startup/tarvo_config.h"

#include "engine/base/seam.h"
#include "platform/device.h"

namespace pondero {

TarvoConfig& TarvoConfig::Instance() { return Global<TarvoConfig>(); }

// Assigns the base part alone, so the registered resolvers survive.
void TarvoConfig::Apply(const ITarvoConfig& provider) {
  ITarvoConfig::operator=(provider);
  TarvoLogger::SetLevel(ResolveLogLevelFromPolicy());
}

// Takes effect at the next Apply. The built-in development resolver is in the list from the start,
// so in a development build a new one must be prepended to be heard before it.
void TarvoConfig::RegisterLogLevelResolver(LogLevelResolver resolver, bool prepend) {
  if (!resolver) return;
  auto& resolvers = Instance()._logLevelResolvers;
  resolvers.insert(prepend ? resolvers.begin() : resolvers.end(), std::move(resolver));
}

TarvoConfig::LogLevel TarvoConfig::ResolveLogLevelFromPolicy() {
  for (const LogLevelResolver& resolver : Instance()._logLevelResolvers) {
    if (const std::optional<LogLevel> level = resolver()) return *level;
  }
  return LogLevel::Error;
}

std::optional<TarvoConfig::LogLevel> TarvoConfig::ResolveDevelopmentBuildLogLevel() {
  // No answer passes the question on to the next resolver.
  if (Seam<platform::IDevice>().IsDevelopmentBuild()) return LogLevel::Debug;
  return std::nullopt;
}

}  // namespace pondero
