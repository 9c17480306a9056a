#pragma once

#include "engine/scene/component.h"
#include "game/libs/prelude.h"

namespace pondero {

// Shows how a scene uses the backend session. No scene of the game holds it.
class ApiDemo : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  Task<> RunSample();
};

}  // namespace pondero
