#pragma once

#include "engine/ui/widget.h"

namespace engine {

// Has the canvas draw the sprites, characters and particles on and beneath this object in this
// place of its tree, faded and clipped with it. They count in world units: give them a scale.
class Embedded final : public Widget {
 public:
  void Draw(DrawList& list, const Look& look) override;
  void OnEnable() override { TakeOver(); }
  void LateUpdate() override { TakeOver(); }

 private:
  void TakeOver();
};

}  // namespace engine
