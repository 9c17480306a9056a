/*
 * Turns remote JSON objects into typed pacing records. Each FromJson starts from a record full of
 * defaults and overwrites only the fields for which the JSON holds a usable value, so a partial
 * object still gives a complete record. The paced formats share ReadPlacement, and the
 * interstitial adds its own fields and cooldown bands.
 */
#include "game/sdk/ads/pacing/ad_configs.h"

namespace pondero {
namespace {

// Reads the members of one JSON object over the defaults.
class Members {
 public:
  explicit Members(const Json& json) : _json(json) {
    JsonReader::Require(json.IsObject() || json.IsNull(), "an object", json);
  }

  template <class T>
  void Read(std::string_view name, T& value) const {
    const Json* member = _json.FindIgnoringCase(name);
    if (member && !member->IsNull()) value = engine::FromJson<T>(*member);
  }

  void ReadCount(std::string_view name, int& value) const {
    // Minus one stands for "not given", so absent, null and negative members all leave the
    // default. Zero is a real value: a max_per_level of 0 is stored, -5 is ignored.
    int given = -1;
    Read(name, given);
    if (given >= 0) value = given;
  }

 private:
  // A reference, not a copy: the Json must outlive this reader.
  const Json& _json;
};

template <class Record>
Record ReadPlacement(const Members& members) {
  // Built as the full Record, so that InterstitialConfig's constructor sets its own start level of
  // 2 before the JSON is read.
  Record config;
  members.Read("enabled", config.Enabled);
  members.ReadCount("start_after_level", config.StartAfterLevel);
  members.ReadCount("first_install_free_hours", config.FirstInstallFreeHours);
  members.ReadCount("free_session_count", config.FreeSessionCount);
  return config;
}

std::vector<CooldownBand> ReadCooldownBands(const Members& members) {
  std::vector<Json> items;
  members.Read("cooldown_bands", items);
  std::vector<CooldownBand> bands;
  for (const Json& item : items) {
    CooldownBand band;
    Members(item).Read("from_level", band.FromLevel);
    Members(item).Read("seconds", band.Seconds);
    // A band without seconds still holds -1 and is dropped. Zero seconds is kept, and a missing
    // from_level means 0.
    if (band.Seconds >= 0) bands.push_back(band);
  }
  // ResolveCooldownSeconds takes the last band that fits, so the order must rise. Of two bands
  // with the same level, the later in the JSON wins.
  std::ranges::stable_sort(bands, {}, &CooldownBand::FromLevel);
  return bands;
}

}  // namespace

BannerConfig BannerConfig::FromJson(const Json& json) {
  return ReadPlacement<BannerConfig>(Members(json));
}

RewardedConfig RewardedConfig::FromJson(const Json& json) {
  return ReadPlacement<RewardedConfig>(Members(json));
}

InterstitialConfig InterstitialConfig::FromJson(const Json& json) {
  const Members members(json);
  auto config = ReadPlacement<InterstitialConfig>(members);
  members.Read("between_stages_enabled", config.BetweenStagesEnabled);
  members.ReadCount("after_rewarded_seconds", config.AfterRewardedSeconds);
  members.ReadCount("first_delay_seconds", config.FirstDelaySeconds);
  members.ReadCount("max_per_level", config.MaxPerLevel);
  members.ReadCount("after_purchase_free_hours", config.AfterPurchaseFreeHours);
  members.Read("on_restart_enabled", config.OnRestartEnabled);
  // Given bands replace the default list as a whole. An empty result keeps it, so the list always
  // has a front.
  if (auto bands = ReadCooldownBands(members); !bands.empty()) config.CooldownBands = bands;
  return config;
}

AppOpenAdConfig AppOpenAdConfig::FromJson(const Json& json) {
  const Members members(json);
  AppOpenAdConfig config;
  members.Read("enabled", config.Enabled);
  members.Read("on_start_enabled", config.OnStartEnabled);
  members.Read("on_resume_enabled", config.OnResumeEnabled);
  members.ReadCount("on_start_hour_gap", config.OnStartHourGap);
  members.ReadCount("on_resume_second_gap", config.OnResumeSecondGap);
  members.ReadCount("safe_exit_second_gap", config.SafeExitSecondGap);
  return config;
}

}  // namespace pondero
