/*
 * Matches a device against the parsed block lists. Of picks the limits of one network, and their
 * Blocks method then tests the list for all formats before the one for the requested format.
 * Network names and ad types ignore case, while model names must match exactly.
 */
#include "game/sdk/ads/service/ad_block_lists.h"

#include <algorithm>

#include "engine/base/strings.h"

namespace pondero {
namespace {

// With "Model A, Model B" the second piece is " Model B", which matches only because each piece is
// trimmed.
bool Lists(std::string_view models, std::string_view model) {
  return std::ranges::any_of(Split(models, ','), [&](const std::string& item) {
    return !item.empty() && Trim(item) == model;
  });
}

// The range "0-2048" holds 2048 but not 2049. Text that does not split into exactly two whole
// numbers, such as "2048", is passed over and matches nothing.
bool Holds(const RamLimits::Ranges& ranges, int ramMb) {
  return std::ranges::any_of(ranges, [&](const std::string& range) {
    const std::vector<std::string> ends = Split(range, '-');
    if (ends.size() != 2) return false;
    const std::optional<int> min = ParseInt(ends[0]), max = ParseInt(ends[1]);
    return min && max && *min <= ramMb && ramMb <= *max;
  });
}

// A missing slot simply sets no limit, but a slot that is present with a null list is an error.
bool SlotHolds(const RamLimits::RangesBySlot& slots, const std::string& key, int ramMb) {
  const auto slot = slots.find(key);
  if (slot == slots.end()) return false;
  const auto& ranges = slot->second;
  if (!ranges) throw JsonError(fmt::format("The list \"{}\" is null.", key));
  return Holds(*ranges, ramMb);
}

}  // namespace

bool DeviceModels::Blocks(std::string_view model, std::string_view adType) const {
  const std::string type = ToLower(adType);
  return Lists(All, model) || (type == "banner" && Lists(Banner, model)) ||
         (type == "inter" && Lists(Inter, model)) || (type == "rewarded" && Lists(Rewarded, model));
}

// Take 2500 MB and a "rewarded" list with "all" 0-1024 and "rewarded_2" 0-3072. Index 2 is blocked
// by its own slot, while index 1 finds no "rewarded_1" and passes. Index 0 names no slot, so only
// "all" counts.
bool RamLimits::Blocks(int ramMb, std::string_view adType, int adIndex) const {
  const std::string type = ToLower(adType);
  if (Holds(All, ramMb) || (type == "banner" && Holds(Banner, ramMb))) return true;
  if (type != "inter" && type != "rewarded") return false;
  const RangesBySlot& slots = type == "inter" ? Inter : Rewarded;
  return SlotHolds(slots, "all", ramMb) ||
         (adIndex > 0 && SlotHolds(slots, fmt::format("{}_{}", type, adIndex), ramMb));
}

template <class Limits>
const Limits& BlockedByNetwork<Limits>::Of(std::string_view adNetwork) const {
  const std::pair<std::string_view, const Limits&> networks[] = {{"admob", Admob},
                                                                 {"applovin", Applovin},
                                                                 {"amazonaps", AmazonAps},
                                                                 {"odeeo", Odeeo},
                                                                 {"immersiveads", ImmersiveAds},
                                                                 {"appopen", AppOpen},
                                                                 {"audiomob", AudioMob},
                                                                 {"adinmo", AdInMo},
                                                                 {"playgap", PlayGap}};
  for (const auto& [name, limits] : networks) {
    if (EqualsIgnoreCase(name, adNetwork)) return limits;
  }
  // Static, because the caller receives a reference that must outlive this call.
  static const Limits kNone;
  return kNone;
}

// The body of Of is visible only in this file, so both kinds of list have to be instantiated here
// for other files to link.
template struct BlockedByNetwork<DeviceModels>;
template struct BlockedByNetwork<RamLimits>;

}  // namespace pondero
