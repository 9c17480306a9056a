#pragma once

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

  // `over` is true while that very collider lies in the area, whatever else comes and goes.
  void TrackOver(const Ref<TriggerEmitter>& area, const Ref<Collider>& collider, bool& over) {
    On(area->onTriggerEnter2D, [collider, &over](Ref<Collider> other) {
      if (other == collider) over = true;
    });
    On(area->onTriggerExit2D, [collider, &over](Ref<Collider> other) {
      if (other == collider) over = false;
    });
  }

  // The collider of a dragged thing: the one on the dragger's own object.
  static Ref<Collider> ColliderOf(const Ref<Dragger>& dragger) {
    return dragger->GetObject()->Get<Collider>();
  }
};

}  // namespace pondero
