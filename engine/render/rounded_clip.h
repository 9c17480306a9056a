#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

// What is drawn on and beneath its object shows only inside this box with rounded corners, in the
// object's space, as a window frame cuts what lies behind it; the box moves, turns and scales with
// the object. Clips nest. They cost little: the window cuts the quads as it builds a frame, and a
// quad wholly inside is not cut at all.
// Whether a box with corners of this radius holds a point of its own space.
bool RoundedBoxHolds(const Box& box, float radius, Vec2 point);

class RoundedClip : public Component {
 public:
  Vec2 size;
  Vec2 offset;  // Of the box's centre.
  float radius = 0;
  FIELDS(Component, size, offset, radius)

  Box LocalBox() const { return Box::Around(offset, size); }
  // Whether a point of the world lies inside.
  bool Holds(Vec2 point) const;
};

// What is drawn on and beneath its object shows whole, outside the clips around it: a word carried
// out of the question, which lies above the stage's card.
class Unclipped : public Component {};

}  // namespace engine
