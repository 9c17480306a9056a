#pragma once

#include <functional>
#include <string>

#include "engine/async/task.h"
#include "engine/base/event.h"
#include "game/libs/prelude.h"

namespace pondero {

struct AdDecision;

// The game's one entry to ads. It weighs the pacing rules against what the player has bought, and
// answers "no ad" until the ad service is up. A source names the placement, for analytics.
class MyAdManager {
 public:
  enum class RewardedAdResult { NotLoaded, Rewarded, Cancelled };

  static constexpr auto IS_INTERSTITIAL_REMOVED_KEY = "com.tarvo.isInterstitialRemoved";
  static constexpr auto WATCHED_INTERSTITIAL_COUNT_KEY = "com.tarvo.watchedInterstitialCount";

  static inline Event<int> OnWatchedInterstitialCountChanged;
  static inline Event<> RewardedAdLoaded;

  // Init is for the game's services, Bind for the ad service's start. Either may come first.
  static void Init();
  static void Bind();

  // The wish for a banner is kept until the ad service is ready to grant it.
  static void ShowBanner();
  static void HideBanner();
  static void DestroyBanner();
  static bool IsBannerWanted();

  // True once an ad was shown and closed.
  static Task<bool> ShowInterstitialAsync(std::string source);
  static Task<RewardedAdResult> ShowRewardedAdAsync(std::string source,
                                                    std::function<void(bool)> callback = nullptr);

  // Rewarded ads stay on offer when the others have been removed.
  static bool IsRewardedAdReady();
  static bool IsInterstitialAdReady();
  static bool IsBannerViewVisible();
  static bool ShouldDisplayBannerView();
  static bool IsQaInstantRewarded() { return false; }

  static bool IsBannerAllowed();
  static bool IsInterstitialAllowed();
  static int InterstitialCooldownSeconds();
  static int ReachedMainLevel();

  static bool IsInterstitialRemoved();
  static void SetIsInterstitialRemoved(bool isRemoved);
  static int WatchedInterstitialCount();
  static void SetWatchedInterstitialCount(int count);

 private:
  static AdDecision EvaluateInterstitial();
  static AdDecision EvaluateRewarded();
  static bool IsBannerGateAllowed();
};

}  // namespace pondero
