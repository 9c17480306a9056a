/*
 * Holds the active ad settings in one global and works out the identifiers to use. The AdMob
 * getters choose between a test unit and the configured id, and the configured ids go through Id
 * or NormalizeList to lose their blanks.
 */
#include "game/sdk/ads/service/tarvo_ad_settings.h"

#include "engine/base/global.h"
#include "engine/base/strings.h"

namespace pondero {

// The reference is to the one global object, so a later Activate changes what an earlier caller
// sees through it.
const TarvoAdSettings& TarvoAdSettings::Active() { return Global<TarvoAdSettings>(); }
void TarvoAdSettings::Activate() const { Global<TarvoAdSettings>() = *this; }

bool TarvoAdSettings::IsNeftaActive() const {
  // The binding must name every field of Nefta in order of declaration; a field added there has to
  // be added here too.
  const auto& [enabled, appId, interstitialB, rewardedB] = android.nefta;
  return enabled && !appId.empty() && !interstitialB.empty() && !rewardedB.empty();
}

// All three tiers are required: one blank id turns the whole waterfall off, even when enabled is
// true.
bool TarvoAdSettings::IsWaterfall3Active() const {
  const auto& [enabled, high, medium, main] = waterfall;
  return enabled && !IsBlank(high) && !IsBlank(medium) && !IsBlank(main);
}

// Test mode wins before the configured id is looked at, so the format gets a unit even when its
// own id is empty.
std::string TarvoAdSettings::AdMobPreloadBannerAdUnitId() const {
  return adMobTestMode ? AdMobBannerAdTestID : Id(android.adMob.banner);
}

std::string TarvoAdSettings::AdMobPreloadInterstitialAdUnitId() const {
  return adMobTestMode ? AdMobInterstitialAdTestID : Id(android.adMob.interstitial);
}

std::string TarvoAdSettings::AdMobPreloadRewardedAdUnitId() const {
  return adMobTestMode ? AdMobRewardedAdTestID : Id(android.adMob.rewarded);
}

std::string TarvoAdSettings::AdMobBackfillBannerAdUnitId() const {
  return adMobTestMode ? AdMobBannerAdTestID : Id(android.adMob.backfillBanner);
}

std::string TarvoAdSettings::AdMobBackfillInterstitialAdUnitId() const {
  return adMobTestMode ? AdMobInterstitialAdTestID : Id(android.adMob.backfillInterstitial);
}

std::vector<std::string> TarvoAdSettings::AdMobBackfillRewardedAdUnitIds() const {
  // One test unit stands for the whole list, however many ids are configured.
  if (adMobTestMode) return {AdMobRewardedAdTestID};
  return NormalizeList(android.adMob.backfillRewarded);
}

std::string TarvoAdSettings::AdMobAppOpenAdUnitId() const {
  return adMobTestMode ? AdMobAppOpenAdTestID : Id(android.adMob.appOpen);
}

std::string TarvoAdSettings::Id(const std::string& text) { return std::string(Trim(text)); }

// Keeps order and duplicates but drops blank entries: {" a ", "", "b"} becomes {"a", "b"}.
std::vector<std::string> TarvoAdSettings::NormalizeList(const std::vector<std::string>& ids) {
  std::vector<std::string> normalized;
  for (const std::string& id : ids) {
    if (!IsBlank(id)) normalized.push_back(Id(id));
  }
  return normalized;
}

}  // namespace pondero
