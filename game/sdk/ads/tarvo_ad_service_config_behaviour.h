#pragma once

#include "engine/scene/component.h"
#include "game/sdk/ads/service/tarvo_ad_service_config.h"

namespace pondero {

class TarvoAdServiceConfigBehaviourBase : public Component, public ITarvoAdServiceConfigApplier {};

// Teaches the ad service, which does not know the game, the game's rules.
class TarvoAdServiceConfigBehaviour : public TarvoAdServiceConfigBehaviourBase {
 public:
  static constexpr int MAX_START_GAP_HOURS = 87600;

  void Apply(TarvoAdServiceConfig& config) override;
};

// The game's own block lists, from its remote values.
AdBlockHooks GameAdBlockHooks();

}  // namespace pondero
