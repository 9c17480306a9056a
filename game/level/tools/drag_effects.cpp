/*
 * Changes the draw order, angle or visibility of things around a drag, driven by the events of the
 * Dragger on the same object. Each effect subscribes once in OnStart, where the first two also
 * remember the resting state that they later return to. Pick-up applies the change; the drag's end
 * or the arrival home answers it.
 */
#include "game/level/tools/drag_effects.h"

#include <cmath>

#include "engine/render/renderer.h"

namespace pondero {

REGISTER_COMPONENT(ChangeOrderInLayerWhenDragging);
REGISTER_COMPONENT(RotateWhenDragging);
REGISTER_COMPONENT(ShowHideWhenDragging);

void ChangeOrderInLayerWhenDragging::OnStart() {
  auto remember = [this](const auto& all) {
    for (const auto& sorted : all)
      _elements.push_back({sorted, sorted->order, sorted->sortingLayer});
  };
  remember(GetAllInChildren<SortingGroup>(Inactive::Include));
  // Renderers count only where no sorting group was found.
  if (_elements.empty()) remember(GetAllInChildren<Renderer>(Inactive::Include));

  const auto dragger = Get<Dragger>();
  const bool goesHome = dragger->autoResetPositionOnRelease;
  On(dragger->onDragStarted, [this] { Lift(); });
  // With a slide home, the drag's end comes too early: the object would drop behind others while
  // still on its way.
  On(goesHome ? dragger->onPositionReset : dragger->onDragEnded, [this] { Restore(); });
  if (goesHome && resetOnDraggerDeactivated) On(dragger->onDeactivated, [this] { Restore(); });
}

void ChangeOrderInLayerWhenDragging::Lift() {
  for (const Element& element : _elements) {
    if (!element.sorted) continue;
    // Keeps the spacing between elements: with 50 as the dragging order, orders 3 and 5 become 50
    // and 52.
    element.sorted->order = draggingSortingOrder + element.order - _elements.front().order;
    element.sorted->sortingLayer = draggingSortingLayerName;
  }
}

// Writes remembered values rather than undoing a shift, so running twice does no harm.
void ChangeOrderInLayerWhenDragging::Restore() {
  for (const Element& element : _elements) {
    if (!element.sorted) continue;
    element.sorted->order = element.order;
    element.sorted->sortingLayer = element.layer;
  }
}

void RotateWhenDragging::OnStart() {
  const auto dragger = Get<Dragger>();
  On(dragger->onDragStarted, [this] { TurnTo(targetRotation); });
  // Back by a turn that adds up with what else turns it meanwhile, as the wag of a refusal as it
  // slides home: turned back outright, it would end as that wag had it when the turn was done.
  On(dragger->onDragEnded, [this, initial = Angles()] { TurnTo(initial, true); });
}

void RotateWhenDragging::TurnTo(Vec3 angles, bool isRelative) {
  // A quick release would otherwise leave two tweens turning the object at once.
  _turn.Kill();
  if (isRelative) {
    const Vec3 now = Angles();
    // The shorter way round: from 350 to 10 degrees gives 20, not -340.
    const auto by = [](float to, float from) { return std::remainder(to - from, 360.f); };
    _turn = Rotate(this, Vec3(by(angles.x, now.x), by(angles.y, now.y), by(angles.z, now.z)),
                   rotateSpeed)
                .SetEase(rotateEase)
                .SetRelative();
  } else {
    _turn = Rotate(this, angles, rotateSpeed).SetEase(rotateEase);
  }
  if (isSpeedBased) _turn.SetSpeedBased();
}

void ShowHideWhenDragging::OnStart() {
  const auto dragger = Get<Dragger>();
  On(dragger->onDragStarted, [this] { ShowWhere(&ShowHideEntry::hideOnDragStarted, false); });
  On(dragger->onPositionReset, [this] { ShowWhere(&ShowHideEntry::showOnPositionReset, true); });
  On(dragger->onDragEnded, [this] { ShowWhere(&ShowHideEntry::showOnDragEnded, true); });
}

// A flag that is off is not skipped but sets the opposite state: showOnDragEnded left false hides
// the object when the drag ends.
void ShowHideWhenDragging::ShowWhere(bool ShowHideEntry::* flag, bool value) {
  for (const ShowHideEntry& entry : showHideEntries)
    if (entry.obj) entry.obj->SetActive(entry.*flag == value);
}

}  // namespace pondero
