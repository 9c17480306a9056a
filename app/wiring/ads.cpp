/*
 * Lets audio, level and win-report code reach the ad and attribution managers through seams. The
 * adapters hold no state and pass each call straight on. Starting the ad manager is left to a boot
 * step.
 */
#include "app/wiring/features.h"
#include "game/cashlink/attribution/progress_log_sender.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/boot/boot_steps.h"
#include "game/core/services/game_services.h"
#include "game/level/level_seams.h"
#include "game/sdk/ads/ad_host.h"
#include "game/sdk/ads/my_ad_manager.h"
#include "game/sdk/ads/pacing/ad_configs.h"
#include "game/sdk/attribution/my_adjust_event_manager.h"

namespace pondero {
namespace {

class AdAudio : public IAdAudio {
 public:
  void SetMusicSilenced(bool isSilenced) override {
    // With no services there is no audio manager to tell; the request is dropped, not kept for
    // later.
    if (!GameServices::HasInstance()) return;
    GameServices::Get<AudioManager>()->ChangeMusicStatusByAdManager(isSilenced);
  }
};

class LevelAds : public ILevelAds {
 public:
  void ShowBanner() override { MyAdManager::ShowBanner(); }
  bool PutBannerAway() override {
    // Read before the banner is hidden, so the answer describes the state the caller found and can
    // tell it whether to show the banner again.
    const bool wanted = MyAdManager::IsBannerWanted();
    MyAdManager::HideBanner();
    return wanted;
  }
  Task<bool> ShowInterstitialAsync(std::string placement) override {
    return MyAdManager::ShowInterstitialAsync(std::move(placement));
  }
  bool BetweenStagesEnabled() override {
    // The config is asked on each call and not kept here, so this follows whatever config is
    // current.
    return InterstitialConfigs::Config().BetweenStagesEnabled;
  }
  bool OnRestartEnabled() override { return InterstitialConfigs::Config().OnRestartEnabled; }
};

class LevelWinReports : public ILevelWinReports {
 public:
  Task<> SendLevelCompleteAsync(int levelNo) override {
    return ProgressLogSender::SendLevelCompleteAsync(levelNo);
  }
  void SendLevelCompleteEvents(int levelNo) override {
    MyAdjustEventManager::SendLevelCompleteEvents(levelNo);
  }
};

}  // namespace

void WireAds() {
  Wire<IAdAudio, AdAudio>();
  Wire<ILevelAds, LevelAds>();
  Wire<ILevelWinReports, LevelWinReports>();
  // Stores the function only; it runs when boot calls it.
  Global<BootSteps>().initAds = &MyAdManager::Init;
}

}  // namespace pondero
