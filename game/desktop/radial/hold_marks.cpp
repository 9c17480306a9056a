/*
 * Keeps a mark on the screen for the things and spots that the simulated fingers hold. A change of
 * the input makes SyncMarks add marks and set others to fade, while LateUpdate moves, animates and
 * finally destroys them. A fading mark stays in the list with its end time set, and the other
 * methods pass over it.
 */
#include "game/desktop/radial/hold_marks.h"

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/desktop/device/pc_mouse_input.h"
#include "game/desktop/easing.h"
#include "game/desktop/pc_controls_ui.h"

namespace pondero {
namespace {

constexpr float MarkRoom = 1.35f;  // a mark is this much larger than its thing
constexpr float SmallestMark = 96, LargestMark = 220;
constexpr float MarkSeconds = 0.2f;

// From the middle of the screen.
Box BoxOnScreen(const Ref<Object>& thing) {
  const Ref<Collider> collider = thing->Get<Collider>();
  // Without a collider the box has no size, and MarkSide then gives the smallest mark.
  const Box world = collider ? collider->Bounds() : Box::Around(thing->Position(), {});
  const Box screen = Camera::Main()->WorldToScreen().Bounds(world);
  return Box::Around(screen.Center() - Screen::kBox.Center(), screen.Size());
}

float MarkSide(const Box& thing) {
  // A thing 100 units across gets a mark of 135; one of 50 is raised to 96, and one of 200 is held
  // at 220.
  return Clamp(MarkRoom * std::max(thing.Width(), thing.Height()), SmallestMark, LargestMark);
}

}  // namespace

void HoldMarks::OnCreate() {
  On(PcMouseInput::Changed(), [this] { SyncMarks(); });
}

bool HoldMarks::MarkAt(Vec2 point) const {
  return std::ranges::any_of(_marks, [&](const Mark& mark) {
    // Dividing by the room takes the margin off again: a mark of 96 answers within about 36 units
    // of its middle.
    const float radius = mark.image->GetRect()->Width() / 2 / MarkRoom;
    return !mark.goneAt && Distance(point, mark.image->LocalPosition()) <= radius;
  });
}

void HoldMarks::SyncMarks() {
  const List<Vec2>& spots = PcMouseInput::Spots();
  // A copy, because each thing that already has a mark is removed from it; what remains needs a
  // new one.
  List<Ref<Object>> unmarked = PcMouseInput::Held();
  int markedSpots = 0;
  for (Mark& mark : _marks) {
    if (mark.goneAt) continue;
    // Spot marks are matched by number, not by place: with three marks and two spots, the third
    // fades.
    const bool stays = mark.isSpot ? markedSpots++ < spots.Count() : unmarked.Remove(mark.thing);
    if (!stays) mark.goneAt = easing::Now();
  }
  for (int spot = markedSpots; spot < spots.Count(); ++spot) AddMark({}, spots[spot], SmallestMark);
  for (const Ref<Object>& thing : unmarked) {
    if (!thing) continue;
    const Box box = BoxOnScreen(thing);
    AddMark(thing, box.Center(), MarkSide(box));
  }
}

void HoldMarks::AddMark(const Ref<Object>& thing, Vec2 position, float side) {
  _marks.push_back({.isSpot = !thing,
                    .thing = thing,
                    .image = PcControlsUi::Picture("Mark", this, "pc_mark", position, {side, side}),
                    .bornAt = easing::Now()});
}

void HoldMarks::LateUpdate() {
  for (const Mark& mark : _marks) {
    if (mark.thing) mark.image->SetLocalPosition(BoxOnScreen(mark.thing).Center());
    const float age = Clamp01(easing::Since(mark.goneAt.value_or(mark.bornAt)) / MarkSeconds);
    // Halfway through its fading, after 0.1 seconds, a mark has grown to 1.2 and its alpha is 0.5.
    mark.image->SetScale(mark.goneAt ? 1 + 0.4f * age : easing::Pulse(0.05f) * easing::Back(age));
    mark.image->SetAlpha(mark.goneAt ? 1 - age : 1);
  }
  std::erase_if(_marks, [](const Mark& mark) {
    // The loop above has just set living marks to an alpha of 1, so only faded ones are removed
    // here.
    const bool hasFaded = mark.image->color.a <= 0;
    if (hasFaded) Destroy(mark.image);
    return hasFaded;
  });
}

}  // namespace pondero
