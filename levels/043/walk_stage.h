#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// What the three stages share: the waiter walks across with his tray on his own, and a rain cloud
// on him makes him drop it.
class Level43WalkStage : public Stage {
 protected:
  static constexpr auto MAN_WALK_WITH_BOTH_HANDS_UP_ANIM_STATE = "ManWalkWithBothHandsUp";
  static constexpr auto MAN_FALLS_ANIM_STATE = "ManFalls";
  static constexpr auto MAN_FALLS_GLASS_ANIM_STATE = "ManFallsGlass";

  Ref<Character> man;
  Ref<Dragger> cloudDragger;
  // Points, for their world positions. The man's parent stands at the origin.
  Ref<Object> manStartPosition, manEndPosition;
  float manWalkDuration = 10;
  Sound maleWorriedScaredSFX, traySlideUpSFX;
  FIELDS(Stage, man, cloudDragger, manStartPosition, manEndPosition, manWalkDuration,
         maleWorriedScaredSFX, traySlideUpSFX)

  void Walk(std::string_view state, std::function<void()> onEnd = {});
  void StopWalking() { KillTweens(man); }
  // The cloud rains on him: the tray slips.
  void RainOnHim();
};

}  // namespace pondero
