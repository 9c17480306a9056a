/*
 * Creates the flight layer from its file. OnStart and LoadAsync both lead to Load, and whichever
 * comes first does the work.
 */
#include "game/extras/flights/reward_flight_layer_loader.h"

#include "engine/base/global.h"
#include "engine/scene/scene.h"

namespace pondero {

REGISTER_COMPONENT(RewardFlightLayerLoader);

void RewardFlightLayerLoader::OnCreate() { Global<Ref<RewardFlightLayerLoader>>() = this; }

Task<> RewardFlightLayerLoader::LoadAsync() {
  const auto current = Global<Ref<RewardFlightLayerLoader>>();
  return current ? current->Load() : CompletedTask();
}

Task<> RewardFlightLayerLoader::Load() {
  try {
    // The flag is set before the attempt, so a load that fails is not tried again.
    if (!std::exchange(_hasLoaded, true)) Template::Load(layer).Instantiate(this);
  } catch (const std::exception& error) {
    Log::Error("Reward flight layer failed to load: {}", error.what());
  }
  return CompletedTask();
}

}  // namespace pondero
