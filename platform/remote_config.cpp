/*
 * Turns the text of a remote value into a number or truth value, or throws, and gives
 * IRemoteConfig default bodies that finish without doing anything.
 */
#include "platform/remote_config.h"

#include <fmt/format.h>

#include "engine/base/strings.h"

namespace platform {

using namespace engine;

namespace {

// Quotes at most 40 characters of the text. Being noreturn, it lets its callers end without a
// return value.
[[noreturn]] void Fail(const std::string& text, std::string_view kind) {
  throw FormatError(fmt::format("\"{:.40}\" is not {}.", text, kind));
}

}  // namespace

int64_t RemoteValue::AsLong() const {
  if (const auto number = ParseInt64(text)) return *number;
  Fail(text, "a whole number");
}

double RemoteValue::AsDouble() const {
  if (const auto number = ParseDouble(text)) return *number;
  Fail(text, "a number");
}

bool RemoteValue::AsBool() const {
  // " Yes " is read as "yes" and gives true; empty text matches neither list and throws.
  const std::string word = ToLower(Trim(text));
  if (word == "true" || word == "yes" || word == "on" || word == "1") return true;
  if (word == "false" || word == "no" || word == "off" || word == "0") return false;
  Fail(text, "a truth value");
}

Task<> IRemoteConfig::SetDefaultsAsync(Json defaults) { co_return; }
Task<> IRemoteConfig::FetchAsync(TimeSpan cacheExpiration) { co_return; }
Task<> IRemoteConfig::ActivateAsync() { co_return; }

}  // namespace platform
