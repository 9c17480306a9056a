#include "tools/play/detour_looks.h"

#include <fmt/format.h>

#include "engine/render/camera.h"
#include "game/level/tools/dragger.h"
#include "tools/play/detours.h"
#include "tools/play/player.h"
#include "tools/play/script_text.h"
#include "tools/play/stage_things.h"

namespace pondero::play {
namespace {

// How far a thing only picked up is moved, and back: enough to be a drag, short of any place.
constexpr float kHair = 0.08f;
// Shares of a slide home at which a thing let go in vain is taken again while the stage answers
// the drop, and let go at once.
constexpr double kAnsweredAt[] = {0.1, 0.3};

Vec2 HandNow(const DetourHands& hands) {
  return Camera::Main()->ScreenToWorld(hands.player.GetHand().Position());
}

}  // namespace

void PlanLookDetours(std::vector<Detour>& planned, size_t at, const SolutionGesture& gesture,
                     const SolutionSurvey::Point& point) {
  if (!gesture.IsCarry() || !point.isThingFree || point.turns) return;
  planned.push_back({'t', at});
  for (const double moment : kAnsweredAt) planned.push_back({'w', at, moment});
}

std::string DescribeLookDetour(const Detour& detour, const SolutionGesture& before) {
  const std::string where = fmt::format("gesture {}", detour.gesture + 1);
  if (detour.letter == 't')
    return fmt::format("detour t: {} taken where it lies and let go there, before {}", before.thing,
                       where);
  return fmt::format(
      "detour w: {} let go in vain, taken again {:.0f}% into its slide and let go there at once, "
      "before {}",
      before.thing, detour.moment * 100, where);
}

void PlayLookDetour(const Detour& detour, const SolutionGesture& gesture, DetourHands& hands) {
  const Ref<Object> thing = MoverOf(Named(gesture.thing)), goal = Named(gesture.goal);
  if (!IsDraggableNow(thing)) throw Failure("it cannot be taken");
  // What stays where it is let go, or falls, has no place to come back to and look as it lay.
  if (SlideSeconds(thing) <= 0) throw Failure("it does not slide home");
  const auto& play = hands.play;
  // Taken by what it lay against, as a slice of cake that a hair's move puts into the glass, it
  // made the gesture, and no detour.
  const auto untaken = [&] {
    hands.undecided();
    if (!thing || !thing->IsActiveInHierarchy() ||
        (!IsDraggableNow(thing) && !IsSlidingHome(thing)))
      throw Failure("taken where it lay");
  };
  if (detour.letter == 't') {
    const RestingPlace rested = RestingPlaceOf(thing);
    play("press " + gesture.thing);
    const Vec2 grip = HandNow(hands);
    play(fmt::format("move {} 0.2", At(grip + Vec2(kHair, 0))));
    play(fmt::format("move {} 0.2", At(grip)));
    play("release");
    untaken();
    hands.slidBack(thing, rested, "taken where it lay and let go there");
    return;
  }
  const RestingPlace rested = RestingPlaceOf(thing);
  hands.letGoInVain(gesture.thing, thing, goal, false, "release");
  play("wait " + Seconds(detour.moment * SlideSeconds(thing)));
  hands.undecided();
  const Ref<Dragger> dragger = thing->Get<Dragger>();
  if (!dragger || !dragger->IsActive() || !thing->IsActiveInHierarchy())
    throw Failure("it cannot be taken on its way");
  play("press " + gesture.thing);
  play("release");
  untaken();
  hands.slidBack(thing, rested, "let go in vain, taken again on its way and let go there");
}

}  // namespace pondero::play
