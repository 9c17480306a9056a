#pragma once

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace engine {

enum class LightType { Global, Point };
ENUM_NAMES(LightType, Global, Point)

// A global light lights what is beneath its object, or beneath its parent when the object has no
// children. A point light adds to that around its position. What no global light reaches, such as
// the UI, keeps its own colours.
class Light2D : public Component {
 public:
  LightType type = LightType::Global;
  float intensity = 1;
  Color color;
  // A point light is full up to the inner radius and gone at the outer one. In world units.
  float innerRadius = 0, outerRadius = 2;
  FIELDS(Component, type, intensity, color, innerRadius, outerRadius)
};

}  // namespace engine
