/*
 * Picks the taps that bring out what the following carry moves, and finds where to press so that
 * the finger is already over that thing. PlanPulledPresses judges by the survey alone;
 * PressOverWhatComes asks the live scene.
 */
#include "tools/play/pulled_press.h"

#include "engine/input/picking.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"

namespace pondero::play {
namespace {

// Of all its colliders, shown or not: where it comes to lie.
std::optional<Box> AreaOf(const Ref<Object>& thing) {
  std::optional<Box> area;
  for (const Ref<Collider>& collider : thing->GetAllInChildren<Collider>(Inactive::Include)) {
    const Box box = collider->Bounds();
    if (!box.IsEmpty()) area = area ? area->Including(box) : box;
  }
  return area;
}

}  // namespace

void PlanPulledPresses(std::vector<Detour>& planned, size_t at,
                       const std::vector<SolutionGesture>& gestures, const SolutionSurvey& survey) {
  if (at == 0 || at >= gestures.size() || at >= survey.points.size()) return;
  const SolutionGesture &tap = gestures[at - 1], &carry = gestures[at];
  const std::vector<bool>& freeAtTheTap = survey.points[at - 1].isFree;
  // For at = 3, the thing of gesture 3 is not free at point 2, where the tap is made, but is free
  // at point 3: it came free in between.
  const bool brings = at < freeAtTheTap.size() && !freeAtTheTap[at];
  if (carry.IsCarry() && !tap.IsCarry() && !tap.thing.empty() && tap.first == tap.last && brings &&
      survey.points[at].isThingFree)
    planned.push_back({.letter = 'z', .gesture = at});
}

std::optional<Vec2> PressOverWhatComes(const Ref<Object>& tapped, const Ref<Object>& thing) {
  if (!tapped || !thing) return {};
  const std::optional<Box> area = AreaOf(thing);
  if (!area) return {};
  // The thing's own middle is tried first, then the middle of its overlap with the tapped one, for
  // a thing that only partly lies over it.
  std::vector<Vec2> places{area->Center()};
  if (const std::optional<Box> pressed = AreaOf(tapped)) {
    const Box both = area->Intersection(*pressed);
    if (!both.IsEmpty()) places.push_back(both.Center());
  }
  for (const Vec2 place : places) {
    const Vec2 screen = Camera::Main()->WorldToScreen(place);
    const Hit hit = Pick(screen);
    // The place is given in world coordinates; the screen point serves only the pick.
    if (!hit.isUi && hit.object && hit.object->IsInside(tapped)) return place;
  }
  return {};
}

}  // namespace pondero::play
