#pragma once

#include "engine/scene/component.h"
#include "game/libs/prelude.h"

namespace pondero {

// Tells the attribution SDK how far the player gets, so that campaigns can be compared.
class MyAdjustEventManager : public Component {
 public:
  // For every completed level.
  static void SendLevelCompleteEvents(int levelNo);

  void OnStart() override;
};

}  // namespace pondero
