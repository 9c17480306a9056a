/*
 * Moves the man by a tween of his own at constant speed, so that StopWalking, which kills his
 * tweens, halts him before RainOnHim starts the fall.
 */
#include "levels/043/walk_stage.h"

namespace pondero {

void Level43WalkStage::Walk(std::string_view state, std::function<void()> onEnd) {
  man->PlayAnimation(state);
  man->SetLocalPosition(manStartPosition->Position());
  auto walk = LocalMove(man, manEndPosition->Position(), manWalkDuration).SetEase(Ease::Linear);
  if (onEnd) walk.OnComplete(std::move(onEnd));
}

void Level43WalkStage::RainOnHim() {
  cloudDragger->CancelDrag(false);
  StopWalking();
  man->PlayAnimation(MAN_FALLS_GLASS_ANIM_STATE);
  Play(traySlideUpSFX);
  Play(maleWorriedScaredSFX);
  Mistake(3, 1);
}

}  // namespace pondero
