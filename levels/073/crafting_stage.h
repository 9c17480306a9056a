#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// The first two stages craft: a puff of smoke hides each change of one thing into another.
class Level73CraftingStage : public Stage {
 protected:
  Ref<Object> _poof;
  Sound poofSFX;
  FIELDS(Stage, _poof, poofSFX)

  // The puff goes up where the thing that came in stands; the puff and the thing share a parent.
  void PoofAt(const Ref<Collider>& thing) {
    _poof->SetLocalPosition(thing->LocalPosition());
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
