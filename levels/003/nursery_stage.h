#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// What the stages of this level share: a crying baby who throws away whatever he does not want.
class Level3NurseryStage : public Stage {
 protected:
  static constexpr auto kToy = "CustomTag1";
  static constexpr float kTantrumSeconds = 1.9f;

  Ref<Character> character;
  Ref<TriggerEmitter> babbyTE;
  Ref<Dragger> cubeToyDragger;
  Ref<Object> toyThrowRef, cubeToyStartRef, babyThrowParent, levelParent;
  Sound babyCrySFX;
  FIELDS(Stage, character, babbyTE, cubeToyDragger, toyThrowRef, cubeToyStartRef, babyThrowParent,
         levelParent, babyCrySFX)

  void Prepare() override { character->PlayAnimation("BabyCrying"); }

  // He takes it, looks at it and hurls it. Steps added to the result follow its landing.
  TweenSequence BabyThrowProcess(Ref<Object> thing, const Ref<Object>& target);

  static void DisableOrEnableAllSpriteRenderers(const Ref<Object>& target, bool state);
  static void LayOut(const Ref<Object>& thing, const Ref<Object>& place);
};

}  // namespace pondero
