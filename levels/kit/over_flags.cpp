/*
 * Mirrors an area's enter and exit events into a flag held by reference; its initial value is the
 * caller's, and stands until the first matching event.
 */
#include "levels/kit/over_flags.h"

namespace pondero {

void TrackOver(Stage& stage, const Ref<TriggerEmitter>& area, const Ref<Collider>& collider,
               bool& over) {
  stage.On(area->onTriggerEnter2D, [collider, &over](Ref<Collider> other) {
    if (other == collider) over = true;
  });
  stage.On(area->onTriggerExit2D, [collider, &over](Ref<Collider> other) {
    if (other == collider) over = false;
  });
}

Ref<Collider> ColliderOf(const Ref<Dragger>& dragger) {
  return dragger->GetObject()->Get<Collider>();
}

}  // namespace pondero
