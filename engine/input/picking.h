#pragma once

#include "engine/base/list.h"
#include "engine/base/math.h"
#include "engine/scene/forward.h"

namespace engine {

struct Hit {
  Ref<Object> object;
  bool isUi = false;
};

// What a press at a screen point would land on: the top UI element that takes hits, else the top
// collider, else no object.
Hit Pick(Vec2 screenPoint);

// The UI elements that take hits at a screen point, top first.
List<Ref<Object>> PickUi(Vec2 screenPoint);

// The object of the top collider at a screen point, whatever UI lies over it: the lowest z, then
// the one drawn last. A collider whose object has no pointer or drag handler does not count, and
// one whose pointer handlers all take no presses gives way to one beneath it that does.
Ref<Object> PickWorld(Vec2 screenPoint);

// Whether a collider of the object lies at a screen point, whatever lies over it.
bool LiesAt(const Ref<Object>& object, Vec2 screenPoint);

// Whether a press on a collider of the object is taken there: it has a drag or wheel handler, or a
// pointer handler that takes presses, rather than letting them through to what lies beneath.
bool TakesPresses(const Ref<Object>& object);

// How the UI, which is built on this module, answers PickUi.
class IUiPicker {
 public:
  virtual ~IUiPicker() = default;
  virtual List<Ref<Object>> ElementsAt(Vec2 /*screenPoint*/) { return {}; }
};

}  // namespace engine
