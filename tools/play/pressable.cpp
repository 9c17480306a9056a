/*
 * Finds where a press would land on a thing, by picking at its middle on the screen and asking
 * what is hit there.
 */
#include "tools/play/pressable.h"

#include "engine/input/picking.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/rect.h"
#include "tools/play/scopes.h"
#include "tools/play/target.h"

namespace pondero::play {

std::optional<Vec2> OpenMiddle(const Ref<Object>& object) {
  if (!object || !object->IsActiveInHierarchy()) return {};
  const Ref<Rect> rect = object->Get<Rect>();
  const Vec2 point =
      Camera::Main()->WorldToScreen(rect ? rect->WorldBox().Center() : object->Position().XY());
  if (!Screen::kBox.Contains(point)) return {};
  // A hit on something within the thing counts as well. If something else covers the middle there
  // is no point, even where the edges lie open.
  const Ref<Object> hit = Pick(point).object;
  return hit && hit->IsInside(object) ? std::optional(point) : std::nullopt;
}

List<Vec2> OpenButtons() {
  List<Vec2> points;
  for (const Ref<Button>& button : FindAllComponents<Button>()) {
    if (!button->IsInteractable()) continue;
    if (const auto point = OpenMiddle(button)) points.push_back(*point);
  }
  return points;
}

std::optional<Vec2> OnwardTap() {
  // Without a popup, a tapArea found elsewhere must not count.
  if (!TopPopup()) return std::nullopt;
  return OpenMiddle(Target("tapArea").Find());
}

}  // namespace pondero::play
