#pragma once

#include "game/level/tools/rotator.h"
#include "levels/046/hammer_stage.h"

namespace pondero {

// The wooden boy of the first two stages: his joints turn on their pins, and once they are where
// they should be his pictures change and he laughs.
class Level46PoseStage : public Level46HammerStage {
 protected:
  List<Ref<Sprite>> spritesToChange;
  List<Picture> newSprites;
  Sound hammerBonkSFX, hammerSlideDownSFX, boyLaughSFX;
  FIELDS(Level46HammerStage, spritesToChange, newSprites, hammerBonkSFX, hammerSlideDownSFX,
         boyLaughSFX)

  HammerStyle Style() const override { return {.hitSounds = {hammerBonkSFX, hammerSlideDownSFX}}; }

  void ChangePhase() {
    for (size_t i = 0; i < spritesToChange.size() && i < newSprites.size(); ++i)
      if (spritesToChange[i]) spritesToChange[i]->image = newSprites[i];
  }

  // Both poses end the same way: the new look, a laugh, and the stage is won.
  void Laugh() {
    ChangePhase();
    Play(boyLaughSFX);
    Complete(0);
  }
};

}  // namespace pondero
