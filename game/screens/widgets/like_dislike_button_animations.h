#pragma once

#include "engine/tween/tween_animation.h"
#include "engine/ui/button.h"
#include "game/libs/prelude.h"

namespace pondero {

// Plays a thumb's animation when the player's verdict on a level changes to it.
class LikeDislikeButtonAnimations final : public Component {
 public:
  Ref<Button> likeButton, dislikeButton;
  Ref<TweenAnimation> likeAnimation, dislikeAnimation;
  FIELDS(Component, likeButton, dislikeButton, likeAnimation, dislikeAnimation)

  void LikeButtonPressed() { Play(likeAnimation); }
  void DislikeButtonPressed() { Play(dislikeAnimation); }

  void OnCreate() override;
  void OnEnable() override { _lastPlayed = {}; }

 private:
  void Play(const Ref<TweenAnimation>& animation);

  Ref<TweenAnimation> _lastPlayed;
};

}  // namespace pondero
