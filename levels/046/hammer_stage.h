#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// The hammer that every stage of the level lays out, and what it does to the boy: picked up it
// rises to a grip, let go it swings back, and brought down on him it sends him spinning off.
class Level46HammerStage : public Stage {
 protected:
  Ref<Dragger> hammerDragger;
  OptionalRef<TriggerEmitter> hammerTrigger;
  float hammerTargetRotation = 90;
  float hammerHoldTargetRotation = 45;
  float hammerRotationDuration = 0.3f;
  Ref<Object> character, characterExitTarget;
  float characterExitDuration = 2;
  float flyDelay = 0.5f;
  AnimationCurve characterExitCurve{std::vector<AnimationCurve::Key>{{0, 0}, {1, 1}}};
  FIELDS(Stage, hammerDragger, hammerTrigger, hammerTargetRotation, hammerHoldTargetRotation,
         hammerRotationDuration, character, characterExitTarget, characterExitDuration, flyDelay,
         characterExitCurve)

  bool _hammerTriggered = false;
  Vec3 _hammerInitialPosition, _hammerInitialRotation, _hammerTriggerPosition;

  // How a stage's hammer moves. The loose one of the thorn field stays where it is let go, and
  // only its picture, the first child, turns in the hand.
  struct HammerStyle {
    bool onlyTurnsItsPicture = false;
    Sound hitSounds[2];
  };

  void RecordHammer();
  // The grip at the drag's start, the way home at its end, and a strike when `accepts` lets an
  // entry in the hammer zone through.
  void ListenToHammer(std::function<bool(const Ref<Collider>&)> accepts);
  // The hammer's own collider came in while the hammer was in the hand.
  bool IsHammerItself(const Ref<Collider>& other) const;
  // The boy spins off to the exit point, shrinking to nothing; then `landed`.
  Tween PlayCharacterExitAnimation(std::function<void()> landed);

  virtual HammerStyle Style() const = 0;
  virtual float HitRotationDuration() const = 0;
  // After the boy's flight: each stage reports its own way.
  virtual void OnCharacterGone() = 0;

 private:
  Ref<Object> Turner() const;
  void Strike();
  void PlayHitAnimation();
};

}  // namespace pondero
