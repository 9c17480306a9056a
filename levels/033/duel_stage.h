#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// What the stages of this level share: the cowboy in white, and the watch that counts down to the
// moment when he is shot.
class Level33DuelStage : public Stage {
 protected:
  static constexpr float kDrawSeconds = 0.15f;  // from the start of a shot to its first bullet

  // A bullet and its way.
  struct Flight {
    Ref<Object> bullet, start, end;
  };

  Ref<Character> whiteCowboy;
  Ref<Object> watchHand;
  float cowboyFireCountDown = 8;
  Sound levelStartSFX, gunWesternRicochetSFX;
  FIELDS(Stage, whiteCowboy, watchHand, cowboyFireCountDown, levelStartSFX, gunWesternRicochetSFX)

  void StartCountdown(Tween::Callback fire);
  void StopCountdown() { fireCoroutine.Kill(); }
  // A stage that is over, skipped too, is shot at no more.
  void OnDeactivate() override { StopCountdown(); }
  Tween Fly(const Flight& flight, float seconds = 0.5f);
  // Fires both pistols, one after the other. The sequence ends as the first bullet strikes.
  TweenSequence FirePistols(Ref<Character> shooter, Flight backArm, Flight frontArm);
  // A swipe makes him duck, which only hurries the shot.
  void DuckOnSwipe(Ref<Swiper> swiper, Tween::Callback fire);
  Subscription OnEnteredBy(Ref<TriggerEmitter> target, Ref<Object> object,
                           Tween::Callback listener);

 private:
  Tween fireCoroutine;
};

}  // namespace pondero
