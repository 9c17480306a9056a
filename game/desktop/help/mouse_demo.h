#pragma once

#include "engine/ui/image.h"
#include "game/libs/prelude.h"

namespace pondero {

// The mouse tutorial's two looping films, in which a pointer uses the radial menu on some boxes.
class MouseDemo {
 public:
  MouseDemo() = default;
  explicit MouseDemo(const Ref<Object>& stage);

  // Each shows its film as it is so many seconds in.
  void Bigger(float seconds);
  void Together(float seconds);

 private:
  void Point(Vec2 position, bool isDown);
  void OpenMenu(Vec2 position, float t, float closesAt);

  Ref<Image> _boxA, _boxB, _markA, _markB;
  Ref<Object> _menu;
  Ref<Image> _smaller, _bigger, _together, _hub, _ring, _cursor;
};

}  // namespace pondero
