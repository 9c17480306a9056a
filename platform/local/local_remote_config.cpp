/*
 * Serves named texts from two layers, the activated values and, behind them, the defaults.
 * FetchAsync gathers new values in `_fetched`, where GetValue does not see them until
 * ActivateAsync copies them over.
 */
#include "platform/local/local_remote_config.h"

#include "engine/base/app_config.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/paths.h"

namespace platform {

using namespace engine;

namespace {

struct RemoteSettings {
  static constexpr std::string_view kSection = "remote";
  std::string file;
  std::map<std::string, Json> values;
  JSON_FIELDS(file, values)
};

struct Overrides {
  LocalRemoteConfig::Texts texts;
};

// A record may be written in place, which is easier on the eye than JSON inside a string.
std::string TextOf(const Json& value) {
  return value.IsObject() || value.IsArray() ? value.Dump() : value.Text();
}

LocalRemoteConfig::Texts TextsOf(const Json& object) {
  JsonReader::Require(object.IsObject(), "an object", object);
  LocalRemoteConfig::Texts texts;
  for (const auto& [key, value] : object.Members()) texts[key] = TextOf(value);
  return texts;
}

}  // namespace

// Takes effect at the next fetch and needs an activation after it, like any fetched value.
void LocalRemoteConfig::Override(std::string key, std::string text) {
  Global<Overrides>().texts[std::move(key)] = std::move(text);
}

Task<> LocalRemoteConfig::SetDefaultsAsync(Json defaults) {
  _defaults = TextsOf(defaults);
  co_return;
}

Task<> LocalRemoteConfig::FetchAsync(TimeSpan cacheExpiration) {
  const RemoteSettings& settings = Config<RemoteSettings>();
  const std::filesystem::path file = settings.file.empty() ? AssetPath("content/remote_config.json")
                                                           : std::filesystem::path(settings.file);
  try {
    // The map is replaced only once the file has been read and parsed, so a failure keeps the
    // previous values. The fetch time of the last success is kept as well.
    _fetched = TextsOf(Json::Parse(ReadFile(file)));
  } catch (const Error& error) {
    Log::Error("No remote values from {}: {}", file.string(), error.what());
    _lastFetch.status = FetchInfo::Status::Failure;
    _lastFetch.failureReason = FetchInfo::FailureReason::Error;
    co_return;
  }
  // Later layers win: with `a` in the file, `b` in the settings and `c` as an override, the key
  // reads `c`.
  for (const auto& [key, value] : settings.values) _fetched[key] = TextOf(value);
  for (const auto& [key, text] : Global<Overrides>().texts) _fetched[key] = text;
  _lastFetch = {.status = FetchInfo::Status::Success, .fetchTime = DateTime::UtcNow()};
}

Task<> LocalRemoteConfig::ActivateAsync() {
  _active = _fetched;
  co_return;
}

RemoteValue LocalRemoteConfig::GetValue(std::string_view key) const {
  for (const Texts* texts : {&_active, &_defaults}) {
    // Presence decides, not content: an activated empty text still hides the default.
    if (const auto found = texts->find(key); found != texts->end()) return {found->second};
  }
  return {};
}

std::vector<ActiveRemoteValue> LocalRemoteConfig::AllValues() const {
  std::vector<ActiveRemoteValue> values;
  for (const auto& [key, text] : _active) values.push_back({key, text, "RemoteValue"});
  for (const auto& [key, text] : _defaults) {
    // Skips defaults that an activated value hides, so each key is listed once, with the source
    // GetValue would use.
    if (!_active.contains(key)) values.push_back({key, text, "DefaultValue"});
  }
  return values;
}

}  // namespace platform
