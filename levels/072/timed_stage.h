#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// The three stages of level 72 give the player 30 seconds, counted from the stage's first showing.
class Level72Stage : public Stage {
 protected:
  static constexpr float kTimeLimit = 30;

  // The player's last gesture has settled the stage, whatever its scene still has to play: the
  // watch running out while it plays changes nothing.
  void Decided() { _decided = true; }

  Routine FailCounter() {
    co_await Delay(kTimeLimit);
    if (!_decided) Mistake(1);
  }

  // The thing that touched a target counts when it has the tag and is being dragged right now.
  static bool IsDraggedWithTag(const Ref<Collider>& other, std::string_view tag) {
    const auto dragger = other->Get<Dragger>();
    return other->HasTag(tag) && dragger && dragger->IsDragging();
  }

 private:
  bool _decided = false;
};

}  // namespace pondero
