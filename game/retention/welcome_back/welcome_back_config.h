/*
 * Describes the gift settings in two forms: WelcomeBackConfigData holds what the JSON said, gaps
 * included, and WelcomeBackConfig holds the repaired values. Data goes from the first to the
 * second through the explicit constructor, which sends the tiers through SanitizeTiers. ToJson
 * goes the other way. Code that reads WelcomeBackConfig can therefore count on a ladder that was
 * sorted and filled when it was built.
 */
#pragma once

#include <optional>

#include "engine/base/json_fields.h"
#include "engine/base/list.h"
#include "game/config/remote/frc_controller.h"
#include "game/config/remote/remote_json_config.h"
#include "game/libs/prelude.h"

namespace pondero {

// One rung of the gift ladder.
struct WelcomeBackTier {
  static constexpr auto MIN_DAYS_FIELD = "min_days";
  static constexpr auto BULB_FIELD = "bulb";
  static constexpr auto HINT_FIELD = "hint";
  static constexpr auto SUPER_HINT_FIELD = "super_hint";
  static constexpr auto SKIP_FIELD = "skip";
  static constexpr auto ETERNAL_LIFE_MINUTES_FIELD = "eternal_life_minutes";
  static constexpr auto AD_FREE_MINUTES_FIELD = "ad_free_minutes";
  static constexpr auto ADS_REMOVED_BULB_FIELD = "ads_removed_bulb";

  int MinDays = 0;  // Whole days away.
  int Bulb = 0;
  int Hint = 0;
  int SuperHint = 0;
  int Skip = 0;
  int EternalLifeMinutes = 0;
  int AdFreeMinutes = 0;
  int AdsRemovedBulb = 0;  // In place of the ad-free time, for a player who bought ad removal.

  static constexpr bool kNullMeansAbsent = true;
  JSON_FIELDS(JsonName(MIN_DAYS_FIELD, MinDays), JsonName(BULB_FIELD, Bulb),
              JsonName(HINT_FIELD, Hint), JsonName(SUPER_HINT_FIELD, SuperHint),
              JsonName(SKIP_FIELD, Skip), JsonName(ETERNAL_LIFE_MINUTES_FIELD, EternalLifeMinutes),
              JsonName(AD_FREE_MINUTES_FIELD, AdFreeMinutes),
              JsonName(ADS_REMOVED_BULB_FIELD, AdsRemovedBulb))
  void AfterRead();
  // Compares all fields, amounts as well as MinDays, unlike SanitizeTiers, which treats two tiers
  // with the same MinDays as duplicates.
  bool operator==(const WelcomeBackTier&) const = default;
};

// Optional members keep an absent value apart from a real 0 or false: an absent
// min_days_between_gifts becomes 30, but a given 0 stays 0.
struct WelcomeBackConfigData {
  std::optional<bool> enabled;
  std::optional<int> min_level;
  // The entries are optional as well, so an empty one can be skipped without losing the rest of
  // the ladder.
  std::optional<List<std::optional<WelcomeBackTier>>> tiers;
  std::optional<int> min_days_between_gifts, max_gift_count;
  static constexpr bool kNullMeansAbsent = true;
  JSON_FIELDS(enabled, min_level, tiers, min_days_between_gifts, max_gift_count)
};

// The returning player's gift: from which level, which gift for how many days away, how often.
struct WelcomeBackConfig {
  // These names spell the same keys as the members of WelcomeBackConfigData, which JSON_FIELDS
  // lists as they stand; change both together.
  static constexpr auto ENABLED_FIELD = "enabled";
  static constexpr auto MIN_LEVEL_FIELD = "min_level";
  static constexpr auto TIERS_FIELD = "tiers";
  static constexpr auto MIN_DAYS_BETWEEN_GIFTS_FIELD = "min_days_between_gifts";
  static constexpr auto MAX_GIFT_COUNT_FIELD = "max_gift_count";
  static constexpr bool DEFAULT_ENABLED = true;
  static constexpr int DEFAULT_MIN_LEVEL = 10;
  static constexpr int DEFAULT_MIN_DAYS_BETWEEN_GIFTS = 30;
  static constexpr int DEFAULT_MAX_GIFT_COUNT = 0;  // No limit.

  bool Enabled = DEFAULT_ENABLED;
  int MinLevel = DEFAULT_MIN_LEVEL;
  List<WelcomeBackTier> Tiers;  // Never empty, ascending by MinDays.
  int MinDaysBetweenGifts = DEFAULT_MIN_DAYS_BETWEEN_GIFTS;
  int MaxGiftCount = DEFAULT_MAX_GIFT_COUNT;

  // Goes through the repairing constructor with empty data, because the member defaults alone
  // would leave Tiers empty.
  WelcomeBackConfig() : WelcomeBackConfig(WelcomeBackConfigData{}) {}
  explicit WelcomeBackConfig(const WelcomeBackConfigData& data);

  static WelcomeBackConfig CreateDefault() { return {}; }
  // The reference is to a function-local static, so it stays valid after the call.
  static const List<WelcomeBackTier>& CompiledTiers();
  static List<WelcomeBackTier> SanitizeTiers(
      const std::optional<List<std::optional<WelcomeBackTier>>>& tiers);
  static std::string ToJson(const WelcomeBackConfig& config);
};

// Ties the remote key to the raw form and to the repaired form built from it.
struct WelcomeBackConfigs : RemoteRecord<WelcomeBackConfigs, FRCController::WelcomeBackConfigJson,
                                         WelcomeBackConfigData, WelcomeBackConfig> {};

}  // namespace pondero
