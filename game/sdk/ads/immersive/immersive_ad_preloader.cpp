/*
 * Loads a display ad for each placement and hands it out on request. After the start delay and the
 * ad manager's start, each entry of _adConfigs goes to Load, which ends in OnAdLoaded or
 * OnAdLoadFailed. A success replaces the placement's entry, and a failure schedules another Load
 * with a longer delay. An impression clears the entry's ad and loads the next one, so the cycle
 * goes on.
 */
#include "game/sdk/ads/immersive/immersive_ad_preloader.h"

#include "engine/async/after.h"
#include "game/config/remote/frc_controller.h"
#include "game/libs/tasks/persistent_component.h"
#include "game/sdk/ads/ad_host.h"
#include "game/sdk/ads/adapters/admob/admob_ad_requests.h"
#include "game/sdk/ads/service/tarvo_ad_service.h"
#include "game/sdk/sdk_settings.h"

namespace pondero {
namespace {

constexpr float kStartDelay = 4;

}  // namespace

// One placed in the scene comes first; otherwise a persistent object is made under the fixed name.
Ref<ImmersiveAdPreloader> ImmersiveAdPreloader::Instance() {
  const auto placed = SingletonBehaviour::Instance();
  return placed ? placed : Persistent<ImmersiveAdPreloader>(IMMERSIVE_AD_PRELOADER_OBJECT_NAME);
}

// Either block entry is enough to switch the ads off, even while the remote flag is on.
bool ImmersiveAdPreloader::IsSwitchedOn() {
  return FRCController::IsImmersiveAdsActive.Value() &&
         !AdBlockHelper::IsAdTypeBlocked("admob", "all") &&
         !AdBlockHelper::IsAdTypeBlocked("immersiveads", "all");
}

Routine ImmersiveAdPreloader::LoadWhenAdsAreUp() {
  co_await Delay(kStartDelay);
  co_await WaitUntil(&TarvoAdService::IsAdManagerInitialized);
  // Checked after both waits, so that the answer is the one valid when loading begins.
  if (Seam<IAdPurchases>().IsAdsRemoved() || !IsSwitchedOn()) co_return;
  for (const ImmersiveAdConfig& config : _adConfigs) Load(config);
}

void ImmersiveAdPreloader::Load(const ImmersiveAdConfig& config) {
  // The capture copies the config, so the callback does not depend on the list entry, which may be
  // replaced before the answer arrives.
  const auto onDone = [=, this](std::shared_ptr<platform::IInGameAd> ad,
                                std::optional<platform::AdError> error) {
    // An answer with neither ad nor error also counts as a failure and is retried with a default
    // error.
    if (error || !ad) return OnAdLoadFailed(config, error.value_or(platform::AdError{}));
    OnAdLoaded({config.placement, config.adSize, std::move(ad), config.currentRetryDelay});
  };
  AdNetwork().LoadInGameAd(Config<SdkSettings>().immersiveAdUnitId,
                           {.aspectRatio = config.adSize, .allowVideo = true},
                           AdMobAdRequests::Create(), WhileAlive(*this, onDone));
}

void ImmersiveAdPreloader::OnAdLoaded(const ImmersiveAdConfig& config) {
  On(config.ad->paid, [](const platform::AdValue& value) {
    Log::Info("Immersive in-game ad paid {} {}.", value.micros, value.currencyCode);
  });
  On(config.ad->clicked, [] { Log::Info("Immersive in-game ad clicked."); });
  // Captures the two values rather than the config, which is a reference that does not last until
  // the impression.
  On(config.ad->impressionRecorded,
     [this, placement = config.placement, size = config.adSize] { OnImpression(placement, size); });
  // Removing the old entry first keeps one entry per placement, which the lookup in
  // GetImmersiveInGameAd relies on.
  std::erase_if(_adConfigs, [&](const auto& old) { return old.placement == config.placement; });
  _adConfigs.push_back(config);
  Log::Info("Immersive in-game display ad loaded for placement: {}", config.placement);
}

void ImmersiveAdPreloader::OnAdLoadFailed(ImmersiveAdConfig config,
                                          const platform::AdError& error) {
  Log::Info("Immersive in-game display ad failed to load: {}", error.message);
  // Read before the increase, so the first retry waits 1 and the next ones 2, 4, 8 and so on. The
  // config is a by-value parameter, and the longer delay travels on with the retry.
  const float delay = config.currentRetryDelay;
  Log::Info("Immersive in-game retry ad load in {} second{}", delay, delay > 1 ? "s." : ".");
  config.IncreaseInterval(DELAY_MULTIPLIER, MAX_DELAY);
  WaitAndDo(delay, [=, this] { Load(config); });
}

// Doubling stops at the limit: with a multiplier of 2 and a limit of 150, 64 becomes 128, and 128
// becomes 150 instead of 256.
void ImmersiveAdPreloader::ImmersiveAdConfig::IncreaseInterval(int multiplier, float maxDelay) {
  currentRetryDelay = std::min(currentRetryDelay * static_cast<float>(multiplier), maxDelay);
}

void ImmersiveAdPreloader::OnImpression(ImmersivePlacement placement,
                                        platform::AspectRatio adSize) {
  Log::Info("Immersive in-game ad impression fired for ad type : {}", placement);
  // The shown ad is spent; the placement waits for the next one, as it does while loading.
  for (ImmersiveAdConfig& config : _adConfigs) {
    // The entry itself stays in the list with no ad, so a request in the meantime gets "not loaded
    // yet" rather than the missing config error.
    if (config.placement == placement) config.ad = nullptr;
  }
  // A new config starts again with a retry delay of 1, whatever delay the last load had reached.
  Load({placement, adSize});
}

std::shared_ptr<platform::IInGameAd> ImmersiveAdPreloader::GetImmersiveInGameAd(
    ImmersivePlacement placement) {
  const auto config = std::ranges::find(_adConfigs, placement, &ImmersiveAdConfig::placement);
  if (config == _adConfigs.end()) {
    Log::Error("Immersive No ad config found for placement: {}", placement);
    return nullptr;
  }
  // Loading is under way, or retried after a failure: the caller shows the cross-promotion.
  if (!config->ad) {
    Log::Info("Immersive Ad not loaded yet for placement: {}", placement);
    return nullptr;
  }
  config->ad->SetMaterial(_spriteDefaultMaterial);
  // The caller shares ownership, so its ad outlives the reset in OnImpression.
  return config->ad;
}

REGISTER_COMPONENT(ImmersiveAdPreloader);

}  // namespace pondero
