/*
 * Gathers the SDK's remote parameters so that they can be handled as one set. A single hand-kept
 * list feeds both the defaults to register and the dump of current values. Apart from that, it
 * offers forgiving list parsers and a shared value cache that can be emptied.
 */
#include "game/config/sdk/remote_config_data.h"

#include <tuple>

#include "engine/base/global.h"
#include "engine/base/log.h"

namespace pondero {
namespace {

using Data = RemoteConfigData;

// std::tie keeps references to the static parameters and copies none. A new parameter has to be
// added here, or it is neither registered as a default nor included in the dump.
constexpr auto kParameters =
    std::tie(Data::IsUserPropertySet, Data::AdBlockDeviceListJson, Data::AdBlockRamListJson,
             Data::AdRevenueEventConfig, Data::AppOpenAdEnabled, Data::AppOpenAdOnStartEnabled,
             Data::AppOpenAdOnResumeEnabled, Data::AppOpenAdOnStartShowIntervalInHours,
             Data::AppOpenAdOnResumeShowIntervalInSeconds, Data::AppOpenAdSafeExitIntervalInSeconds,
             Data::PrivacyDeleteAccountEnabled, Data::IsCloudXActive, Data::NeftaConfig,
             Data::TestIntValue, Data::TestStringValue, Data::TestBoolValue);

void ForEachParameter(auto visit) {
  // The fold visits the parameters in the order listed above.
  std::apply([&](const auto&... parameter) { (visit(parameter), ...); }, kParameters);
}

struct Cache {
  Json values = Json::Object();
};

}  // namespace

Json RemoteConfigData::GetDefaultValues() {
  Json defaults = Json::Object();
  ForEachParameter([&](const auto& parameter) {
    // The first parameter with a key keeps its default; a later one is only reported.
    if (defaults.Has(parameter.Key())) {
      Log::Warning("Duplicate Remote Config key found: {}", parameter.Key());
    } else {
      defaults.Set(parameter.Key(), parameter.FirebaseDefaultValue());
    }
  });
  Log::Info("✅ Found {} Remote Config parameters via Reflection", defaults.Size());
  return defaults;
}

Json RemoteConfigData::GetAllParameters() {
  Json values = Json::Object();
  ForEachParameter(
      [&](const auto& parameter) { values.Set(parameter.Key(), ToJson(parameter.Value())); });
  return values;
}

List<int> RemoteConfigData::ParseIntList(std::string_view value) {
  List<int> numbers;
  for (const std::string& piece : Split(value, ',')) {
    // Pieces that are no number are skipped, so "1,x,8" gives 1, 8 and positions can shift.
    if (const std::optional<int> number = ParseInt(piece)) numbers.push_back(*number);
  }
  return numbers;
}

List<std::string> RemoteConfigData::ParseStringList(std::string_view value) {
  List<std::string> texts;
  for (const std::string& piece : Split(value, ',')) {
    // Blank pieces are dropped and the others trimmed: "a, ,b " gives "a" and "b".
    if (!IsBlank(piece)) texts.emplace_back(Trim(piece));
  }
  return texts;
}

Json& RemoteConfigData::CachedValues() { return Global<Cache>().values; }

void RemoteConfigData::ClearCache() {
  // Assigns into the shared object, so a reference from CachedValues() stays valid and now shows
  // an empty set.
  CachedValues() = Json::Object();
  Log::Info("Remote Config cache cleared");
}

}  // namespace pondero
