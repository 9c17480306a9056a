/*
 * Collects what the start-up needs: scene references to the ad and segmentation configuration, the
 * list of pre-initializers, and two settings copied from SdkSettings. The boot is split between
 * the two engine hooks and private coroutines that they lead into.
 */
#pragma once

#include "game/libs/tasks/sdk_singleton_behaviour.h"
#include "game/sdk/ads/tarvo_ad_service_config_behaviour.h"
#include "game/sdk/attribution/tarvo_user_segmentation_config.h"
#include "game/sdk/sdk_settings.h"
#include "game/sdk/startup/app_pre_initializer.h"

namespace pondero {

// Boots the SDK layer, once: the configuration, the game's pre-initializers, then the steps.
class AppInitializer : public tarvo::SingletonBehaviour<AppInitializer> {
 public:
  // Either behaviour may be absent from the scene, so test the reference before using it.
  OptionalRef<TarvoAdServiceConfigBehaviourBase> tarvoAdServiceConfigBehaviour;
  OptionalRef<TarvoUserSegmentationConfigBehaviourBase> tarvoUserSegmentationConfigBehaviour;
  List<Ref<AppPreInitializerBehaviourBase>> preInitializers;
  FIELDS(Component, tarvoAdServiceConfigBehaviour, tarvoUserSegmentationConfigBehaviour,
         preInitializers)

  std::optional<TarvoConfigAsset> tarvoConfigAsset = Config<SdkSettings>().app;
  // Read while the object is constructed, so both settings are in place before OnCreate runs. They
  // are left out of FIELDS because SdkSettings supplies them, not the scene.
  std::optional<TarvoAdSettings> tarvoAdSettings = Config<SdkSettings>().ads;

  void OnCreate() override;
  void OnStart() override;

 private:
  void ApplyTarvoConfig();
  Task<> StartAsync();
  Task<> InitializeAllSDKs();
  Task<> RunPreInitializersAsync();
  void ConfigureAdManagerConfig();
  void ConfigureUserSegmentationConfig();
  void LogSessionLine() const;
  std::string DescribeSession() const;
};

}  // namespace pondero
