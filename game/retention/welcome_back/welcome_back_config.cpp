/*
 * Repairs the remote settings of the welcome-back gift field by field, so that one bad value costs
 * only itself, and writes a repaired configuration back as JSON.
 */
#include "game/retention/welcome_back/welcome_back_config.h"

#include <algorithm>
#include <set>

#include "engine/base/json.h"

namespace pondero {

// Raises negative amounts to 0. MinDays is left as read, since SanitizeTiers drops a tier where it
// is not positive.
void WelcomeBackTier::AfterRead() {
  for (int* amount :
       {&Bulb, &Hint, &SuperHint, &Skip, &EternalLifeMinutes, &AdFreeMinutes, &AdsRemovedBulb})
    *amount = std::max(0, *amount);
}

const List<WelcomeBackTier>& WelcomeBackConfig::CompiledTiers() {
  static const List<WelcomeBackTier> tiers{{7, 1000, 3, 1, 1, 240, 15, 300},
                                           {30, 2000, 4, 1, 1, 480, 30, 600},
                                           {60, 4000, 5, 1, 1, 720, 60, 1200}};
  return tiers;
}

List<WelcomeBackTier> WelcomeBackConfig::SanitizeTiers(
    const std::optional<List<std::optional<WelcomeBackTier>>>& tiers) {
  List<WelcomeBackTier> kept;
  std::set<int> seen;
  for (const std::optional<WelcomeBackTier>& tier :
       tiers.value_or(List<std::optional<WelcomeBackTier>>{})) {
    // The first tier for a given MinDays wins: 30, 7, 30, 0 leaves 30 and 7, which the sort below
    // turns into 7, 30.
    if (tier && tier->MinDays > 0 && seen.insert(tier->MinDays).second) kept.push_back(*tier);
  }
  std::ranges::stable_sort(kept, {}, &WelcomeBackTier::MinDays);
  // The compiled ladder steps in as a whole, and only when no tier survived; it is not merged with
  // the remote one.
  return kept.empty() ? CompiledTiers() : kept;
}

// A min_level that is absent or below 1 becomes 10, while a negative interval or gift count
// becomes 0, not its default.
WelcomeBackConfig::WelcomeBackConfig(const WelcomeBackConfigData& data)
    : Enabled(data.enabled.value_or(DEFAULT_ENABLED)),
      MinLevel(data.min_level.value_or(0) < 1 ? DEFAULT_MIN_LEVEL : *data.min_level),
      Tiers(SanitizeTiers(data.tiers)),
      MinDaysBetweenGifts(
          std::max(0, data.min_days_between_gifts.value_or(DEFAULT_MIN_DAYS_BETWEEN_GIFTS))),
      MaxGiftCount(std::max(0, data.max_gift_count.value_or(DEFAULT_MAX_GIFT_COUNT))) {}

std::string WelcomeBackConfig::ToJson(const WelcomeBackConfig& config) {
  // The tier list starts present but empty, because the loop below dereferences it.
  WelcomeBackConfigData data{.enabled = config.Enabled,
                             .min_level = config.MinLevel,
                             .tiers = List<std::optional<WelcomeBackTier>>{},
                             .min_days_between_gifts = config.MinDaysBetweenGifts,
                             .max_gift_count = config.MaxGiftCount};
  for (const WelcomeBackTier& tier : config.Tiers) data.tiers->push_back(tier);
  return ToJsonText(data);
}

}  // namespace pondero
