#pragma once

#include "engine/animation/animator.h"
#include "game/libs/prelude.h"

namespace pondero {

// How a stage makes a character act: `man->PlayAnimation("ManBurned")`. It is the character's
// renderer too, so `order` and `color` are set on it. docs/kit.md has the cast and the states.
class CharacterAnimatorController : public Animator {
 public:
  void EnableAnimator() { frozen = false; }
  // Freezes the character in its pose.
  void DisableAnimator() { frozen = true; }

  // An empty name keeps the current state and only moves it to `normalizedTime`.
  void PlayAnimation(std::string_view animationName = {}, float playbackSpeed = 1,
                     float normalizedTime = 0);
  // The same, having first put `controller` in place of the character's own states.
  void PlayAnimation(std::string_view animationName, const AnimationStates& controller,
                     float playbackSpeed = 1, float normalizedTime = 0);
  // Returns the seconds that the state takes at that speed.
  float PlayAnimationAndGetLength(std::string_view animationName = {}, float playbackSpeed = 1,
                                  float normalizedTime = 0);
};

}  // namespace pondero
