/*
 * Connects the ad service to the game by replacing the getters and hooks of its configuration.
 * Apply assigns the callbacks, which read purchases, pacing and remote values at the moment they
 * are called, so a purchase made during play counts at the next question. The show rules combine
 * those values, and MyAdManager supplies the pacing for banners and interstitials.
 */
#include "game/sdk/ads/tarvo_ad_service_config_behaviour.h"

#include "game/config/analytics/firebase_event_manager.h"
#include "game/config/remote/frc_controller.h"
#include "game/sdk/ads/ad_host.h"
#include "game/sdk/ads/my_ad_manager.h"
#include "game/sdk/ads/pacing/ad_configs.h"
#include "game/sdk/ads/pacing/ad_show_rules.h"

namespace pondero {
namespace {

bool IsAdsRemoved() { return Seam<IAdPurchases>().IsAdsRemoved(); }
bool IsAdFree() { return Seam<IAdPurchases>().IsTimedAdFreeActive(); }
// A player counts as new until the reached main level is above 0; this holds back the app-open ad
// at start but not the one on resume.
bool IsNewPlayer() { return MyAdManager::ReachedMainLevel() == 0; }
const AppOpenAdConfig& AppOpen() { return AppOpenAdConfigs::Config(); }

// The start and resume rules do not ask whether ads were removed, because the first getter covers
// that purchase.
AppOpenAdHooks GameAppOpenHooks() {
  using namespace AdShowRules;  // NOLINT(google-build-using-namespace)
  // Upper limit for the remote start gap: a larger configured value is cut to it and a smaller one
  // is kept. The lambda has to capture it, since std::min takes its arguments by reference.
  constexpr int kMaxStartGap = TarvoAdServiceConfigBehaviour::MAX_START_GAP_HOURS;
  return {
      .AppOpenAdShouldShowGetter = [] { return LoadsAppOpen(AppOpen().Enabled, IsAdsRemoved()); },
      .AppOpenAdShouldShowOnStartGetter =
          [] { return ShowsAppOpenOnStart(IsAdFree(), IsNewPlayer(), AppOpen().OnStartEnabled); },
      .AppOpenAdShouldShowOnResumeGetter =
          [] { return ShowsAppOpenOnResume(IsAdFree(), AppOpen().OnResumeEnabled); },
      .AppOpenAdSonStartShowIntervalInHoursGetter =
          [=] { return std::min(AppOpen().OnStartHourGap, kMaxStartGap); },
      .AppOpenAdOnResumeShowIntervalInSecondGetter = [] { return AppOpen().OnResumeSecondGap; },
      .AppOpenAdSafeExistIntervalInSecondGetter = [] { return AppOpen().SafeExitSecondGap; },
      .AppOpenAdSLogFirebaseEventAction =
          [](const std::string& name) { FirebaseEventManager::SendEvent(name); },
  };
}

}  // namespace

AdBlockHooks GameAdBlockHooks() {
  return {
      .AdBlockerDeviceJsonGetter = [] { return FRCController::AdBlockDeviceListJson.Value(); },
      .AdBlockerRamJsonGetter = [] { return FRCController::AdBlockRamListJson.Value(); },
      .AdBlockerLogFirebaseEventAction =
          [](const std::string& name, const EventParameters& parameters) {
            FirebaseEventManager::SendEvent(name, parameters);
          },
  };
}

// Fields not assigned here, such as the banner position and the do-not-sell flag, keep the values
// they came with.
void TarvoAdServiceConfigBehaviour::Apply(TarvoAdServiceConfig& config) {
  // Loading stops only for removed ads. A timed ad-free period does not stop it, so an ad can be
  // ready when that period ends.
  config.shouldLoadBannerViewGetter = [] { return !IsAdsRemoved(); };
  config.shouldShowBannerViewGetter = &MyAdManager::IsBannerAllowed;
  config.shouldLoadInterstitialGetter = [] { return !IsAdsRemoved(); };
  config.shouldShowInterstitialGetter = &MyAdManager::IsInterstitialAllowed;
  config.interstitialShowIntervalGetter = &MyAdManager::InterstitialCooldownSeconds;
  config.audioMuteAction = [](bool isMuted) { Seam<IAdAudio>().SetMusicSilenced(isMuted); };
  // Replaces the whole set of default hooks, as the next line does for app-open ads, so none of
  // the SDK's own getters remain in either.
  config.blockLists = GameAdBlockHooks();
  config.appOpen = GameAppOpenHooks();
  MyAdManager::Bind();
}

REGISTER_COMPONENT(TarvoAdServiceConfigBehaviour);

}  // namespace pondero
