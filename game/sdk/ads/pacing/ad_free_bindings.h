#pragma once

#include <functional>

#include "game/sdk/ads/ad_host.h"

namespace pondero {

// Takes the banner away the moment ad-free time starts.
class AdFreeBannerBinding {
 public:
  static Subscription Attach(IAdPurchases& adFree, std::function<void()> hideBanner);
};

// Remembers that ad-free time started, so that promotions do not pop up when it runs out.
class AdFreeLevelState {
 public:
  static Subscription Attach(IAdPurchases& adFree);

  static bool WasActiveThisLevel();
  static void CaptureLevelStart(bool isTimedAdFreeActive);
  static void MarkActiveDuringLevel() { CaptureLevelStart(true); }
  static bool HidesLevelPromos(bool isAdsRemoved, bool isTimedAdFreeActive);
};

}  // namespace pondero
