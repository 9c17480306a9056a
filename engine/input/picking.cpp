/*
 * Finds what lies under a screen point, asking the UI first through its seam and then the physics
 * world, to which the main camera translates the point. A point outside the screen's box hits
 * nothing and reaches neither. The answer is worked out afresh on each call, with no state kept in
 * between.
 */
#include "engine/input/picking.h"

#include <algorithm>

#include "engine/base/seam.h"
#include "engine/input/pointer_handler.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/sorting.h"

namespace engine {
namespace {

bool Listens(const Ref<Object>& object) {
  return object->Get<IPointerHandler>() || object->Get<IDragHandler>() ||
         object->Get<IWheelHandler>();
}

bool IsAbove(const Ref<Object>& a, const Ref<Object>& b) {
  const float depthA = a->Position().z, depthB = b->Position().z;
  // Draw ranks are compared only at equal depths, so an object at z 1 beats one at z 2 whatever
  // their ranks.
  return depthA != depthB ? depthA < depthB : DrawRank(a) > DrawRank(b);
}

}  // namespace

bool TakesPresses(const Ref<Object>& object) {
  if (object->Get<IDragHandler>() || object->Get<IWheelHandler>()) return true;
  return std::ranges::any_of(object->GetAll<IPointerHandler>(),
                             [](const auto& handler) { return handler->TakesPresses(); });
}

Hit Pick(Vec2 screenPoint) {
  const List<Ref<Object>> elements = PickUi(screenPoint);
  return elements.empty() ? Hit{PickWorld(screenPoint), false} : Hit{elements.front(), true};
}

List<Ref<Object>> PickUi(Vec2 screenPoint) {
  if (!Screen::kBox.Contains(screenPoint)) return {};
  return Seam<IUiPicker>().ElementsAt(screenPoint);
}

Ref<Object> PickWorld(Vec2 screenPoint) {
  if (!Screen::kBox.Contains(screenPoint)) return {};
  // What takes no presses gives way to what does beneath it, and keeps those that none takes.
  Ref<Object> top, taking;
  for (const Ref<Object> object :
       Physics::OverlapPoint(Camera::Main()->ScreenToWorld(screenPoint))) {
    if (!Listens(object)) continue;
    if (!top || IsAbove(object, top)) top = object;
    if (TakesPresses(object) && (!taking || IsAbove(object, taking))) taking = object;
  }
  // With a label that takes no presses at z 1 over a button that does at z 2, `top` is the label
  // and `taking` the button, which wins.
  return taking ? taking : top;
}

bool LiesAt(const Ref<Object>& object, Vec2 screenPoint) {
  if (!object || !Screen::kBox.Contains(screenPoint)) return false;
  for (const Ref<Object> at : Physics::OverlapPoint(Camera::Main()->ScreenToWorld(screenPoint))) {
    if (at == object) return true;
  }
  return false;
}

}  // namespace engine
