#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// What the stages of this level share: Zurur at table, his plate, a fork and two sauces.
class Level36DinnerStage : public Stage {
 protected:
  Ref<Character> man;
  Ref<TriggerEmitter> plate;
  Ref<Dragger> forkDragger, ketchupDragger, mayoDragger;
  Ref<Object> pastaOnFork, saucePourPosition, forkTip;
  Ref<Sprite> ketchupSplash, mayoSplash;
  Sound forkClankSFX, bearAngrySFX;
  FIELDS(Stage, man, plate, forkDragger, ketchupDragger, mayoDragger, pastaOnFork,
         saucePourPosition, forkTip, ketchupSplash, mayoSplash, forkClankSFX, bearAngrySFX)

  // When a thing that has done its bit sets off for home.
  enum class Return { WhileRighting, Afterwards };

  static bool IsDraggerOverTrigger(const Ref<Dragger>& dragger, const Ref<TriggerEmitter>& trigger);

  // The tip of the dragged fork touches the target.
  void OnForkIn(const Ref<TriggerEmitter>& target, std::function<void()> listener);
  // A bottle is let go over the plate, which is always a mistake.
  void OnSauceOverPlate(std::function<void(Ref<Dragger>, Ref<Sprite>)> listener);

  // Tips the fork, calls `atBottom`, and levels it again.
  Tween DipFork(float secondsEachWay, Tween::Callback atBottom);
  void PourSauce(
      Ref<Dragger> bottle, const Ref<Sprite>& splash, const Ref<Object>& place, Return when,
      Tween::Callback onPoured = [] {});
  void ForkToMouth(const Ref<Object>& mouth, Return when);
  void Growl();

 private:
  void RightAndReturn(TweenSequence sequence, Ref<Dragger> thing, Return when);
};

}  // namespace pondero
