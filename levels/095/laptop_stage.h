#pragma once

#include "levels/kit/over_flags.h"
#include "levels/kit/stage.h"

namespace pondero {

// What the five stages of DrQuill's laptop share: the blast when something goes up, and flags that
// follow whether a dragged thing lies inside an area.
class Level95LaptopStage : public Stage {
 protected:
  // The blast grows from nothing to `size` and trembles as it goes off.
  void Explode(const Ref<Object>& effect, float size, const Sound& sound) {
    Play(sound);
    effect->Show();
    effect->SetScale(0);
    ScaleTo(effect, size, 0.3f).SetEase(Ease::OutBack);
    Shake(effect, 0.5f, 0.2f, {.vibrato = 20, .randomness = 90, .fadeOut = true});
  }

  // The kit's flag of what lies over an area, kept by this stage.
  void TrackOver(const Ref<TriggerEmitter>& area, const Ref<Collider>& collider, bool& over) {
    pondero::TrackOver(*this, area, collider, over);
  }
};

}  // namespace pondero
