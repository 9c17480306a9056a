/*
 * Finds what of a stage can be pressed at the moment of the call, and a world point for each
 * thing. LookAt goes through the enabled colliders and asks OpenSpot, which tries points across a
 * collider's box until Lands confirms that a pick there reaches the object. The answers depend on
 * the main camera and on what lies in front, so they hold only until something moves.
 */
#include "tools/play/stage_things.h"

#include <algorithm>

#include "engine/input/picking.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/level/stage/card.h"
#include "game/level/stage/level_stage_base.h"
#include "game/level/tools/dragger.h"
#include "game/level/tools/trigger_emitter.h"

namespace pondero::play {
namespace {

// Spots tried on each side of a box's middle.
constexpr int kSpotsPerSide = 3;

}  // namespace

std::string PathFrom(const Ref<LevelStageBase>& stage, const Ref<Object>& object) {
  std::string path = object->Name();
  // An object that no longer hangs below the stage is followed up to its root, and the stage's
  // name still comes first.
  for (Ref<Object> above = object->Parent(); above && above != stage->GetObject();
       above = above->Parent())
    path = above->Name() + "/" + path;
  return stage->Name() + "/" + path;
}

namespace {

bool Lands(Vec2 world, const Ref<Object>& object) {
  const Vec2 point = Camera::Main()->WorldToScreen(world);
  if (!Screen::kBox.Contains(point)) return false;
  const Hit hit = Pick(point);
  return hit.object && !hit.isUi && hit.object->IsInside(object);
}

}  // namespace

std::optional<Vec2> OpenSpot(const Ref<Object>& object) {
  for (const Ref<Collider>& collider : object->GetAllInChildren<Collider>()) {
    if (!collider->IsActiveAndEnabled()) continue;
    const Box box = collider->Bounds();
    std::vector<Vec2> steps;
    for (int y = -kSpotsPerSide; y <= kSpotsPerSide; ++y) {
      for (int x = -kSpotsPerSide; x <= kSpotsPerSide; ++x) steps.emplace_back(x, y);
    }
    // Nearest to the middle first; the stable sort keeps equally near steps in row order.
    std::ranges::stable_sort(steps, {}, &Vec2::LengthSquared);
    for (const Vec2 step : steps) {
      // Dividing by 7 keeps the spots off the box's edge: in a box 7 wide they reach 3 from the
      // middle, and the edge is at 3.5.
      const Vec2 spot = box.Center() + step * box.Size() / (2.f * kSpotsPerSide + 1);
      if (Lands(spot, object)) return spot;
    }
  }
  return {};
}

bool IsDraggableNow(const Ref<Object>& object) {
  const Ref<Dragger> dragger = object ? object->Get<Dragger>() : Ref<Dragger>();
  return dragger && dragger->IsActiveAndEnabled() && dragger->IsActive() &&
         !dragger->IsDragging() && !dragger->IsSlidingHome();
}

bool IsResting(const Ref<Object>& object) {
  const Ref<Dragger> dragger = object->Get<Dragger>();
  return !dragger || (!dragger->IsDragging() && !dragger->IsSlidingHome());
}

StageView LookAt(const Ref<LevelStageBase>& stage) {
  const Vec2 origin = stage->Position().XY();
  StageView view{{StageCard::kBox.min + origin, StageCard::kBox.max + origin},
                 Camera::Main()->ViewBounds()};
  std::vector<Ref<Object>> seen;
  for (const Ref<Collider>& collider : stage->GetAllInChildren<Collider>()) {
    const Ref<Object> object = collider->GetObject();
    // An object with several colliders is listed once, at its first enabled one.
    if (!collider->IsActiveAndEnabled() || std::ranges::find(seen, object) != seen.end()) continue;
    seen.push_back(object);
    const Ref<TriggerEmitter> goal = object->Get<TriggerEmitter>();
    const std::optional<Vec2> spot = OpenSpot(object);
    // With no open spot, the middle falls back to the collider's centre and the thing is not
    // called draggable, though it can still be a goal.
    view.things.push_back({object, PathFrom(stage, object),
                           spot.value_or(collider->Bounds().Center()),
                           spot && IsDraggableNow(object), goal && goal->IsActive()});
  }
  return view;
}

}  // namespace pondero::play
