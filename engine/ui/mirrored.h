#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace engine {

// Which way the interface reads. The game sets it with the language; what is marked Mirrored
// follows it.
namespace ReadingDirection {
bool IsRightToLeft();
void Set(bool rightToLeft);
Event<>& OnChanged();
}  // namespace ReadingDirection

// Takes the mirror image of its place while the interface reads right to left: its rect's
// anchors, pivot, margins and position swap sides, a row, column or grid on it swaps its padding
// and alignment and a row or grid starts at the other end, and with `flip` its picture turns about
// the vertical (an arrow that points onwards).
class Mirrored final : public Component {
 public:
  bool flip = false;
  FIELDS(Component, flip)

  void OnCreate() override;
  void OnEnable() override { Follow(); }

 private:
  void Follow();

  bool _isMirrored = false;
};

}  // namespace engine
