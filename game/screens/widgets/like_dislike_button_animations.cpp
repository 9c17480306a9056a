/*
 * Restarts a thumb's animation unless it was the last one played: like, like, dislike plays two,
 * and enabling the component forgets the last.
 */
#include "game/screens/widgets/like_dislike_button_animations.h"

namespace pondero {

REGISTER_COMPONENT(LikeDislikeButtonAnimations);

void LikeDislikeButtonAnimations::OnCreate() {
  On(likeButton->onClick, [this] { LikeButtonPressed(); });
  On(dislikeButton->onClick, [this] { DislikeButtonPressed(); });
}

void LikeDislikeButtonAnimations::Play(const Ref<TweenAnimation>& animation) {
  if (std::exchange(_lastPlayed, animation) != animation) animation->Restart();
}

}  // namespace pondero
