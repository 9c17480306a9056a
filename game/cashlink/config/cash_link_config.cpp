/*
 * Turns the JSON text into a config object, falling back to defaults where the text is blank,
 * malformed or of the wrong type. Parse walks the root's members: "selection" and "common" fill
 * fixed sections, and any other object becomes a provider block under its own name. Fields go
 * through the JsonUtil readers, which return a fallback for a wrong type, so one bad field does
 * not discard its neighbours.
 */
#include "game/cashlink/config/cash_link_config.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/strings.h"

namespace pondero {

namespace JsonUtil {

// Under the default rounding mode 2.5 gives 2 and 3.5 gives 4. A number written as a string, such
// as "5", gives the fallback.
int ReadInt(const Json& object, std::string_view name, int fallback) {
  if (!object.IsObject() || !object.Has(name)) return fallback;
  const Json& value = object[name];
  if (!value.IsNumber()) return fallback;
  try {
    // Halves go to the even neighbour.
    const double rounded = std::nearbyint(value.AsDouble());
    // Checked before the cast, because converting a double that does not fit an int is undefined.
    // A value of 1e10 therefore gives the fallback.
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<int>::min() ||
        rounded > std::numeric_limits<int>::max())
      return fallback;
    return static_cast<int>(rounded);
  } catch (const std::exception&) {
    return fallback;
  }
}

bool ReadBool(const Json& object, std::string_view name, bool fallback) {
  if (!object.IsObject() || !object.Has(name) || !object[name].IsBool()) return fallback;
  return object[name].AsBool();
}

std::string ReadString(const Json& object, std::string_view name, std::string fallback) {
  if (!object.IsObject() || !object.Has(name) || !object[name].IsString()) return fallback;
  return object[name].Text();
}

}  // namespace JsonUtil

// Keeps the order of the list and skips items that are not strings: ["a", 5, "b"] gives a, b.
SelectionConfig SelectionConfig::From(const Json* object) {
  SelectionConfig config;
  if (!object || !object->IsObject() || !object->Has("priority")) return config;
  const Json& priority = (*object)["priority"];
  if (!priority.IsArray()) return config;
  for (const Json& item : priority.Items()) {
    if (item.IsString()) config.Priority.push_back(item.Text());
  }
  return config;
}

CommonConfig CommonConfig::From(const Json* object) {
  CommonConfig config;
  if (!object) return config;
  using namespace JsonUtil;  // NOLINT(google-build-using-namespace)
  // The current member value is passed as the fallback, so the defaults stay defined in one place,
  // the struct itself.
  config.StartLevel = ReadInt(*object, "start_level", config.StartLevel);
  config.ShowInfoFirst = ReadBool(*object, "show_info_first", config.ShowInfoFirst);
  config.ReshowAfterDays = ReadInt(*object, "reshow_after_days", config.ReshowAfterDays);
  config.ReshowIntervalDays = ReadInt(*object, "reshow_interval_days", config.ReshowIntervalDays);
  config.DailyShowCount = ReadInt(*object, "daily_show_count", config.DailyShowCount);
  config.LevelInterval = ReadInt(*object, "level_interval", config.LevelInterval);
  config.SessionDelayMinutes =
      ReadInt(*object, "session_delay_minutes", config.SessionDelayMinutes);
  return config;
}

// Must match the names that From reads into members. A string or bool field missing here would
// also land in extras or flags.
const std::vector<std::string>& ProviderConfigSnapshot::KnownFields() {
  static const std::vector<std::string> fields{"active",    "linked_active", "min_level",
                                               "max_level", "link_reward",   "cash_reward"};
  return fields;
}

std::optional<ProviderConfigSnapshot> ProviderConfigSnapshot::From(std::string providerId,
                                                                   const Json* object) {
  // A null pointer is the only input that gives no block, which is why Parse may dereference the
  // result for an object.
  if (!object) return std::nullopt;
  ProviderConfigSnapshot block;
  block.ProviderId = std::move(providerId);
  using namespace JsonUtil;  // NOLINT(google-build-using-namespace)
  block.Active = ReadBool(*object, "active", false);
  block.LinkedActive = ReadBool(*object, "linked_active", false);
  block.MinLevel = ReadInt(*object, "min_level", 0);
  block.MaxLevel = ReadInt(*object, "max_level", -1);
  // A negative reward is raised to zero: -50 becomes 0.
  block.LinkReward = std::max(0, ReadInt(*object, "link_reward", 0));
  block.CashReward = ReadString(*object, "cash_reward", "");
  const auto& known = KnownFields();
  for (const auto& [name, value] : object->Members()) {
    if (std::ranges::find(known, name) != known.end()) continue;
    // Fields not listed in KnownFields are kept by type, strings in extras and bools in flags;
    // numbers, lists and objects are dropped.
    if (value.IsString()) block.extras[name] = value.Text();
    if (value.IsBool()) block.flags[name] = value.AsBool();
  }
  return block;
}

// A missing key and a key with an empty text give the same result.
std::string ProviderConfigSnapshot::GetExtra(std::string_view key) const {
  const auto found = extras.find(std::string(key));
  return found == extras.end() ? std::string() : found->second;
}

bool ProviderConfigSnapshot::GetFlag(std::string_view key, bool fallback) const {
  const auto found = flags.find(std::string(key));
  return found == flags.end() ? fallback : found->second;
}

CashLinkConfigPtr CashLinkConfig::Parse(std::string_view text) {
  auto config = std::make_shared<CashLinkConfig>();
  if (IsBlank(text)) return config;
  const std::optional<Json> root = Json::TryParse(text);
  if (!root || !root->IsObject()) return config;
  for (const auto& [name, value] : root->Members()) {
    // Null for a member that is not an object. With "common": 5 the section gets its defaults, and
    // a provider name with such a value gets no block.
    const Json* object = value.IsObject() ? &value : nullptr;
    if (name == "selection") {
      config->Selection = SelectionConfig::From(object);
    } else if (name == "common") {
      config->Common = CommonConfig::From(object);
    } else if (object) {
      config->_providers.insert_or_assign(name, *ProviderConfigSnapshot::From(name, object));
    }
  }
  return config;
}

// The pointer leads into this config's own map, so the caller must keep the config alive while
// using it. Null means there is no block for that id.
const ProviderConfigSnapshot* CashLinkConfig::GetProvider(std::string_view providerId) const {
  const auto found = _providers.find(providerId);
  return found == _providers.end() ? nullptr : &found->second;
}

}  // namespace pondero
