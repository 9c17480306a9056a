#pragma once

#include <memory>
#include <vector>

#include "game/libs/tasks/sdk_singleton_behaviour.h"
#include "platform/ads/ad_network.h"

namespace pondero {

enum class ImmersivePlacement { OneByOne, SixByFive };
ENUM_NAMES(ImmersivePlacement, OneByOne, SixByFive)

// Keeps one in-scene display ad loaded for each placement, for the whole run.
class ImmersiveAdPreloader : public tarvo::SingletonBehaviour<ImmersiveAdPreloader> {
 public:
  static constexpr auto IMMERSIVE_AD_PRELOADER_OBJECT_NAME = "ImmersiveAdPreloader";
  static constexpr int DELAY_MULTIPLIER = 2;
  static constexpr float MAX_DELAY = 150;

  std::string _spriteDefaultMaterial = "sprite";
  FIELDS(Component, _spriteDefaultMaterial)

  // Made if there is none.
  static Ref<ImmersiveAdPreloader> Instance();
  // By the remote switch and the block lists.
  static bool IsSwitchedOn();

  // Null, with an error in the log, while the placement has no ad.
  std::shared_ptr<platform::IInGameAd> GetImmersiveInGameAd(ImmersivePlacement placement);

  void OnStart() override { StartRoutine(LoadWhenAdsAreUp()); }

 private:
  struct ImmersiveAdConfig {
    ImmersivePlacement placement;
    platform::AspectRatio adSize;
    std::shared_ptr<platform::IInGameAd> ad;
    float currentRetryDelay = 1;

    void IncreaseInterval(int multiplier, float maxDelay);
  };

  Routine LoadWhenAdsAreUp();
  void Load(const ImmersiveAdConfig& config);
  void OnAdLoaded(const ImmersiveAdConfig& config);
  void OnAdLoadFailed(ImmersiveAdConfig config, const platform::AdError& error);
  void OnImpression(ImmersivePlacement placement, platform::AspectRatio adSize);

  // A placement leaves the list with its impression and returns when its next ad has loaded.
  std::vector<ImmersiveAdConfig> _adConfigs{{ImmersivePlacement::OneByOne, {1, 1}},
                                            {ImmersivePlacement::SixByFive, {6, 5}}};
};

}  // namespace pondero
