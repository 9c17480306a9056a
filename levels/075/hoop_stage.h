#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// The first three stages: a man under a hoop, a friend watching, and a sledgehammer that can be
// dragged onto the hoop, which it always brings down.
class Level75HoopStage : public Stage {
 protected:
  Ref<Character> _manAnimatorController, _man2AnimatorController;
  Ref<Snapper> _sledgeHammerSnapper;
  Ref<Object> _basketballHoop, _basketballHoopFallPoint;
  // Where a throw goes: into the ring, and out through the net onto the ground.
  Ref<Object> _ring, _underRing;
  Sound ballThrowSFX, ballHitHoopSFX, hoopFallSFX, ballScoreSFX, boyHappySFX;
  FIELDS(Stage, _manAnimatorController, _man2AnimatorController, _sledgeHammerSnapper,
         _basketballHoop, _basketballHoopFallPoint, _ring, _underRing, ballThrowSFX, ballHitHoopSFX,
         hoopFallSFX, ballScoreSFX, boyHappySFX)

  static constexpr auto MAN_IDLE_ANIM_STATE = "ManIdle", MAN_2_IDLE_ANIM_STATE = "Man2Idle";
  static constexpr auto MAN_2_SHOCKED_ANIM_STATE = "Man2Shocked";

  Vec3 _sledgeHammerInitialLocalRotation;

  // The hoop brought down: in a stage whose mistake 0 is a missed throw, the hammer has its own.
  virtual int HammerMistakeNo() const { return 0; }
  void PrepareHammer();
  void ListenToHammer();
  // A throw that scores: the man's state times the gag, with the cheer half way, while the ball
  // drops through the ring.
  void ScoreWith(std::string_view state, Ref<Object> ball);
  // A throw that misses: the ball bounces off the ring and away.
  void MissWith(std::string_view state, Ref<Object> ball, int mistakeNo = 0, float extra = 0.5f);

 private:
  Ref<Object> HammerVisual() const { return _sledgeHammerSnapper->GetObject()->Child(0); }
  Routine Smash();
};

}  // namespace pondero
