/*
 * Sets the speed and then either starts a named state or seeks within the current one; the other
 * two methods build on that.
 */
#include "game/core/animation/character_animator_controller.h"

namespace pondero {

REGISTER_COMPONENT(CharacterAnimatorController);

void CharacterAnimatorController::PlayAnimation(std::string_view animationName, float playbackSpeed,
                                                float normalizedTime) {
  speed = playbackSpeed;
  if (animationName.empty()) {
    Seek(normalizedTime);
  } else {
    Play(animationName, normalizedTime);
  }
}

void CharacterAnimatorController::PlayAnimation(std::string_view animationName,
                                                const AnimationStates& controller,
                                                float playbackSpeed, float normalizedTime) {
  states = controller;
  // The current state may not exist in the new set, and an empty animationName would then seek
  // within it.
  if (!HasState(state)) Play({});
  PlayAnimation(animationName, playbackSpeed, normalizedTime);
}

float CharacterAnimatorController::PlayAnimationAndGetLength(std::string_view animationName,
                                                             float playbackSpeed,
                                                             float normalizedTime) {
  PlayAnimation(animationName, playbackSpeed, normalizedTime);
  // A 2-second state takes 1 second at speed 2. Zero and negative speeds return the plain length,
  // which avoids dividing by zero.
  return Length() / (playbackSpeed > 0 ? playbackSpeed : 1);
}

}  // namespace pondero
