/*
 * Walks a stage's active objects and finds those that a press takes beside their drawing but
 * nowhere on it. Each object with a live tool has a grid of places on its enabled colliders tried
 * through the camera and the picker, so whatever covers it counts. The answer holds only for the
 * scene as it stands at the call.
 */
#include "tools/play/unseen_check.h"

#include "engine/input/picking.h"
#include "engine/input/pointer_handler.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/level/tools/tool.h"
#include "tools/play/touch_check.h"

namespace pondero::play {
namespace {

// Places tried across and up each touch area.
constexpr int kSpotsPerSide = 12;

bool Lands(Vec2 world, const Ref<Object>& object) {
  const Vec2 point = Camera::Main()->WorldToScreen(world);
  if (!Screen::kBox.Contains(point)) return false;
  const Hit hit = Pick(point);
  return hit.object && !hit.isUi && hit.object->IsInside(object);
}

// The first place where a press takes it, if it takes none on its drawing.
std::optional<Vec2> TakenBeside(const Ref<Object>& object, const Box& drawn) {
  std::optional<Vec2> beside;
  for (const Ref<Collider>& collider : object->GetAll<Collider>()) {
    if (!collider->IsActiveAndEnabled()) continue;
    const Box box = collider->Bounds();
    for (int row = 0; row <= kSpotsPerSide; ++row) {
      for (int column = 0; column <= kSpotsPerSide; ++column) {
        // Both edges are tried, so 13 by 13 places: on a box from 0 to 6 across, column 0 gives 0,
        // column 1 gives 0.5 and column 12 gives 6.
        const Vec2 spot = box.min + Vec2(column, row) * box.Size() / kSpotsPerSide;
        if (!Lands(spot, object)) continue;
        // One landing on the drawing clears the object, whatever an earlier spot or collider has
        // put in beside.
        if (drawn.Contains(spot)) return {};
        if (!beside) beside = spot;
      }
    }
  }
  return beside;
}

void Visit(const Ref<Object>& object, const std::string& above, std::vector<TakenUnseen>& found) {
  if (!object->IsActiveSelf()) return;
  const std::string path = above + "/" + object->Name();
  if (TakesPressesNow(object)) {
    if (const std::optional<Box> drawn = DrawingInWorld(object)) {
      if (const std::optional<Vec2> at = TakenBeside(object, *drawn)) found.push_back({path, *at});
    }
  }
  for (const Ref<Object>& child : object->Children()) Visit(child, path, found);
}

}  // namespace

bool TakesPressesNow(const Ref<Object>& object) {
  if (!object->Get<IPointerHandler>() && !object->Get<IDragHandler>()) return false;
  return std::ranges::any_of(object->GetAll<ToolBase>(), [](const Ref<ToolBase>& tool) {
    return tool->IsEnabled() && tool->IsActive();
  });
}

std::vector<TakenUnseen> TakenWhereUnseen(const Ref<Object>& stage) {
  std::vector<TakenUnseen> found;
  // Lands uses the main camera unchecked, so the walk must not start without one.
  if (!stage->IsActiveInHierarchy() || !Camera::Main()) return found;
  Visit(stage, stage->Parent() ? stage->Parent()->Name() : std::string(), found);
  // Cuts off the parent's name: Room/Shelf/Book becomes Shelf/Book, and so does /Shelf/Book, the
  // form without a parent.
  for (TakenUnseen& taken : found) taken.path = taken.path.substr(taken.path.find('/') + 1);
  return found;
}

}  // namespace pondero::play
