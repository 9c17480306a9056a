/*
 * Reacts to the start of ad-free time by hiding the banner and marking the level in one
 * process-wide flag. The flag outlasts the ad-free time and stays until CaptureLevelStart
 * overwrites it, and HidesLevelPromos weighs it together with the current purchase state.
 */
#include "game/sdk/ads/pacing/ad_free_bindings.h"

#include "game/sdk/ads/pacing/ad_show_rules.h"

namespace pondero {
namespace {

struct LevelState {
  bool wasActive = false;
};

}  // namespace

Subscription AdFreeBannerBinding::Attach(IAdPurchases& adFree, std::function<void()> hideBanner) {
  // Fails at once, rather than later when the event calls an empty function.
  if (!hideBanner) throw ArgumentError("hideBanner is missing.");
  return adFree.onAdFreeStarted.Subscribe(std::move(hideBanner));
}

Subscription AdFreeLevelState::Attach(IAdPurchases& adFree) {
  return adFree.onAdFreeStarted.Subscribe(&MarkActiveDuringLevel);
}

bool AdFreeLevelState::WasActiveThisLevel() { return Global<LevelState>().wasActive; }

void AdFreeLevelState::CaptureLevelStart(bool isTimedAdFreeActive) {
  Global<LevelState>().wasActive = isTimedAdFreeActive;
}

bool AdFreeLevelState::HidesLevelPromos(bool isAdsRemoved, bool isTimedAdFreeActive) {
  return AdShowRules::HidesLevelPromos(isAdsRemoved, WasActiveThisLevel(), isTimedAdFreeActive);
}

}  // namespace pondero
