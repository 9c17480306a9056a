#pragma once

#include <functional>
#include <string>

#include "game/sdk/ads/ad_types.h"

namespace pondero {

// The game's say in app-open ads. An absent getter sets no limit, but there is no ad at start
// unless one is asked for.
struct AppOpenAdHooks {
  std::function<bool()> AppOpenAdShouldShowGetter;
  std::function<bool()> AppOpenAdShouldShowOnStartGetter;
  std::function<bool()> AppOpenAdShouldShowOnResumeGetter;
  std::function<int()> AppOpenAdSonStartShowIntervalInHoursGetter;
  std::function<int()> AppOpenAdOnResumeShowIntervalInSecondGetter;
  std::function<int()> AppOpenAdSafeExistIntervalInSecondGetter;
  std::function<void(const std::string& eventName)> AppOpenAdSLogFirebaseEventAction;
};

// Shows an ad when the app starts and when it comes back to the foreground.
class AppOpenAdAdapter {
 public:
  static constexpr auto SHOW_ONRESUME_EVENT_NAME = "c_ad_openads_onresume_total";
  static constexpr auto SHOW_ONSTART_EVENT_NAME = "c_ad_openads_onstart_total";
  static constexpr auto AD_IMPRESSION_EVENT_NAME = "c_ad_openads_impression_total";
  static constexpr auto AD_CLICK_EVENT_NAME = "c_ad_openads_click_total";
  static constexpr auto LAST_SHOWN_DATE_KEY = "com.tarvo.appOpenAd.lastShownDate";

  static void Init(AppOpenAdHooks hooks);
  static bool IsInitialized();

  // Marks that the player is leaving by one of the game's own links, so that the return shows no
  // ad. With a delay above zero the mark also clears by itself.
  static void SetSafeExit(float autoResetDelay = 0);
  static bool IsSafeExit();
  static void SetIsSafeExit(bool isSafeExit);

  static void SetWatchingAdsStatus(bool isWatching);
  static bool IsWatchingAds();

  static std::string AppOpenAdUnitId();
  static bool ShouldShowAppOpenAd();
  static bool CanShowAd();
  static void LoadAd(std::function<void()> onAdLoaded = nullptr);
  static void ShowAd(AdShownCallback callback);
  static void DestroyAd();
  static void TryShowStartAd();
};

}  // namespace pondero
