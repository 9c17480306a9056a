#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// The first two stages craft: a puff of smoke hides each change of one thing into another.
class Level73CraftingStage : public Stage {
 protected:
  Ref<Object> _poof;
  Sound poofSFX;
  FIELDS(Stage, _poof, poofSFX)

  // Where the thing stands, in its parent; one on its way home after it was let go stands at
  // home, so that what it becomes lies there, not where the slide had brought it.
  static Vec3 PlaceOf(const Ref<Collider>& thing) {
    const Ref<Dragger> dragger = thing->Get<Dragger>();
    if (!dragger || !dragger->IsSlidingHome()) return thing->LocalPosition();
    const Ref<Object> parent = thing->Parent();
    if (dragger->autoResetSpace == Dragger::Space::Local || !parent)
      return dragger->InitialPosition();
    return parent->ToLocal(dragger->InitialPosition());
  }

  // The puff goes up where the thing that came in stands; the puff and the thing share a parent.
  void PoofAt(const Ref<Collider>& thing) {
    _poof->SetLocalPosition(PlaceOf(thing));
    _poof->Show();
    Play(poofSFX);
  }
  // What comes next waits behind the smoke, and the smoke then clears.
  void AfterPoof(float seconds, std::function<void()> reveal) {
    WaitAndDo(seconds, [this, reveal = std::move(reveal)] {
      reveal();
      _poof->Hide();
    });
  }
};

}  // namespace pondero
