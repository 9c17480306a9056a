#pragma once

#include "engine/ui/image.h"
#include "game/libs/prelude.h"

namespace pondero {

// The mouse tutorial's looping films: a pointer uses the radial menu on some boxes, and the phone's
// motions act themselves out beside their names.
class MouseDemo {
 public:
  MouseDemo() = default;
  explicit MouseDemo(const Ref<Object>& stage);

  // Each shows its film as it is so many seconds in.
  void Bigger(float seconds);
  void Together(float seconds);
  void PhoneMotions(float seconds);

 private:
  void Point(Vec2 position, bool isDown);
  void OpenMenu(Vec2 position, float t, float closesAt);
  // The boxes and the menu, or else the list of motions.
  void ShowBoxes(bool shown);

  Ref<Image> _boxA, _boxB, _markA, _markB;
  Ref<Object> _menu;
  Ref<Image> _smaller, _bigger, _together, _hub, _ring, _cursor;
  Ref<Object> _motionList;
  List<Ref<Image>> _motionIcons;
};

}  // namespace pondero
