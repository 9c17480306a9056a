#pragma once

#include "engine/scene/component.h"
#include "game/libs/prelude.h"

namespace pondero {

// Makes the flight layer beneath itself, once. If that fails, the game goes on without flights.
class RewardFlightLayerLoader final : public Component {
 public:
  std::string layer;  // Its file. Not a Template, so that a fault in it cannot stop the scene.
  FIELDS(Component, layer)

  // That of the newest loader, if there is one. It never fails.
  static Task<> LoadAsync();
  Task<> Load();

  void OnCreate() override;
  void OnStart() override { Load(); }

 private:
  bool _hasLoaded = false;
};

}  // namespace pondero
