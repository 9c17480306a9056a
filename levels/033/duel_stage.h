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
  Sound levelStartSFX, gunWesternRicochetSFX, maleHappyLaughMockSFX;
  FIELDS(Stage, whiteCowboy, watchHand, cowboyFireCountDown, levelStartSFX, gunWesternRicochetSFX,
         maleHappyLaughMockSFX)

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
  // A poke, or a stone thrown from down here, only makes an outlaw laugh.
  void LaughWhenPoked(const Ref<Toucher>& toucher, const Ref<Character>& outlaw);
  void Laugh(const Ref<Character>& outlaw);

 private:
  Tween fireCoroutine;
  Tween laughter;
};

}  // namespace pondero
