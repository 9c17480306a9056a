/*
 * Maps an ad format to its fixed set of names, and wraps a yes-or-no callback so that it can
 * receive a full show result.
 */
#include "game/sdk/ads/ad_types.h"

namespace pondero {

const AdFormatWords& WordsOf(AdFormat format) {
  static const AdFormatWords kBanner{TarvoAdType::Banner, "Banner", "banner", "banner"};
  static const AdFormatWords kInterstitial{TarvoAdType::Interstitial, "Interstitial",
                                           "interstitial", "inter"};
  static const AdFormatWords kRewarded{TarvoAdType::Rewarded, "Rewarded", "rewarded", "rewarded"};
  if (format == AdFormat::Banner) return kBanner;
  // A format that is neither Banner nor Rewarded gets the interstitial words.
  return format == AdFormat::Rewarded ? kRewarded : kInterstitial;
}

AdResultCallback ReportingShown(AdShownCallback onComplete) {
  return [onComplete = std::move(onComplete)](RewardedAdResult result) {
    if (onComplete) onComplete(WasShown(result));
  };
}

}  // namespace pondero
