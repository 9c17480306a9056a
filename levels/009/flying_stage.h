#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// What the stages of this level share: a man who longs to fly, and the spring that never gets him
// far.
class Level9FlyingStage : public Stage {
 protected:
  Ref<Dragger> _springDragger;
  Ref<Object> _spring;
  Sound maleWohooCheerSFX;
  FIELDS(Stage, _springDragger, _spring, maleWohooCheerSFX)

  // The man gives way to his double, who bounces and lands on his head.
  void FailJump(const Ref<TriggerEmitter>& man, const Ref<Character>& jumper, int mistakeNo) {
    man->Deactivate();
    _springDragger->CancelDrag();
    _spring->Hide();
    ReplaceWith(man, jumper);
    Mistake(mistakeNo, jumper->PlayAnimationAndGetLength("ManJumpsFail"));
  }
};

}  // namespace pondero
