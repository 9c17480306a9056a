#include "tools/play/button_detours.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/strings.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/level/stage/level_stage_base.h"
#include "game/level/tools/dragger.h"
#include "game/level/tools/toucher.h"
#include "tools/play/player.h"
#include "tools/play/scopes.h"
#include "tools/play/script_text.h"
#include "tools/play/stage_things.h"
#include "tools/play/target.h"

namespace pondero::play {
namespace {

// How long each leg of the way takes, and how long the stage is given to answer a release.
constexpr double kLegSeconds = 0.3;
constexpr double kAnswerSeconds = 0.5;

Vec2 World(Vec2 screen) { return Camera::Main()->ScreenToWorld(screen); }

bool AreApart(const Ref<Object>& a, const Ref<Object>& b) {
  return !a || !b || (!a->IsInside(b) && !b->IsInside(a));
}

// Its toucher's press or release is heard: a press on it, wherever it ends, is a gesture.
bool IsHeardPressed(const Ref<Toucher>& toucher) {
  return toucher->onPress.HasListeners() || toucher->onRelease.HasListeners() ||
         toucher->onEnter.HasListeners() || toucher->onExit.HasListeners();
}

struct Tappable {
  std::string path;
  Ref<Object> object;
  Vec2 spot;  // where a press lands on it
};

// The things of the stage whose tap is heard now, nearest `from` first: none that the gesture's
// thing or its target is or holds, none that feels what touches it, which a carry let go over it
// would be given to, and none that follows the finger or can be taken, whose press is no tap.
// With `pressable`, only those whose press and release the stage does not hear.
std::vector<Tappable> TappableThings(const Ref<Object>& thing, const Ref<Object>& goal, Vec2 from,
                                     bool pressable) {
  const Ref<LevelStageBase> stage = RunningStage();
  if (!stage) return {};
  const StageView view = LookAt(stage);
  std::vector<std::pair<float, Tappable>> found;
  for (const Ref<Toucher>& toucher : stage->GetAllInChildren<Toucher>()) {
    const Ref<Object> object = toucher->GetObject();
    if (!toucher->IsActiveAndEnabled() || !toucher->IsActive() || !toucher->onClick.HasListeners())
      continue;
    if (!AreApart(object, thing) || !AreApart(object, goal) || !AreApart(object, MoverOf(goal)))
      continue;
    if (FollowsTheFinger(object) || MoverOf(object) || IsTweening(object)) continue;
    // What the stage knows by its tag, as a bomb that a man led over it walks into, is met by
    // what the carry leads: a place of the stage's own rules.
    if (!object->Tag().empty()) continue;
    if (pressable && IsHeardPressed(toucher)) continue;
    const auto seen = std::ranges::find(view.things, object, &StageThing::object);
    if (seen == view.things.end() || seen->isGoal) continue;
    const std::optional<Vec2> spot = OpenSpot(object);
    if (!spot || !view.card.Contains(*spot)) continue;
    found.emplace_back(Distance(*spot, from), Tappable{seen->path, object, *spot});
  }
  std::ranges::stable_sort(found, {}, &std::pair<float, Tappable>::first);
  std::vector<Tappable> things;
  for (auto& [distance, tappable] : found) things.push_back(std::move(tappable));
  return things;
}

// The first of them that the thing held at `grip` can be carried straight over, meeting nothing
// else on its way; for a press, the nearest.
std::optional<Tappable> ReachableTappable(const Ref<Object>& thing, const Ref<Object>& goal,
                                          Vec2 grip, bool isCarry, bool pressable) {
  for (const Tappable& tappable : TappableThings(thing, goal, grip, pressable)) {
    if (!isCarry || IsWayOnto(thing, tappable.spot - grip, tappable.object)) return tappable;
  }
  return {};
}

// A single tap, whose press and release the stage does not hear: held and moved, it is still one.
void RequirePlainTap(const SolutionGesture& gesture, const Script& solution) {
  const std::vector<std::string>& words = solution[gesture.first].words;
  if (words.size() != 2 || words[0] != "tap") throw Failure("no single tap");
  const Ref<Object> pressed = Named(gesture.thing);
  const Ref<Toucher> toucher = pressed ? pressed->Get<Toucher>() : Ref<Toucher>();
  if (!toucher || IsHeardPressed(toucher)) throw Failure("the press is a gesture of its own");
  if (FollowsTheFinger(pressed) || IsTweening(pressed)) throw Failure("it moves on");
  // Pressed and moved, what can also be dragged is carried: a gesture of its own.
  if (MoverOf(pressed)) throw Failure("the way there is a gesture of its own");
}

}  // namespace

bool IsButtonDetour(char letter) { return letter == 'W' || letter == 'X'; }

void PlanButtonDetours(std::vector<Detour>& planned, size_t at, const SolutionGesture& gesture,
                       const SolutionSurvey::Point& point, bool isDeciding) {
  if (gesture.thing.empty() || (gesture.IsCarry() && !point.isThingFree)) return;
  planned.push_back({'W', at, 0});
  // Both at the deciding gesture, and one of them in turn at every other on the way.
  for (const double moment : {0.0, 1.0}) {
    if (isDeciding || static_cast<double>(at % 2) == moment) planned.push_back({'X', at, moment});
  }
}

std::string DescribeButtonDetour(const Detour& detour, const SolutionGesture& before) {
  const std::string where = fmt::format("gesture {}", detour.gesture + 1);
  if (detour.letter == 'W')
    return fmt::format(
        "detour W: a {} of {} let go over a thing of the stage that takes taps, at {}",
        before.IsCarry() ? "carry" : "press", before.thing, where);
  return detour.moment > 0
             ? fmt::format(
                   "detour X: {} pressed, moved over a thing of the stage that takes "
                   "taps and back, at {}",
                   before.thing, where)
             : fmt::format(
                   "detour X: a press on a thing of the stage that takes taps let go on "
                   "{}, before {}",
                   before.thing, where);
}

bool PlayButtonDetour(const Detour& detour, const SolutionGesture& gesture, const Script& solution,
                      DetourHands& hands) {
  const Ref<Object> thing =
      gesture.IsCarry() ? MoverOf(Named(gesture.thing)) : Named(gesture.thing);
  const Ref<Object> goal = Named(gesture.goal);
  if (!thing || !TakesInputNow(thing)) throw Failure("it takes no press");
  if (gesture.IsCarry() && !IsDraggableNow(thing)) throw Failure("it cannot be taken");
  if (!gesture.IsCarry()) RequirePlainTap(gesture, solution);
  // What is tapped on the way: a release that did not end the press where it began taps nothing.
  const Owner watching;
  std::vector<std::string> tapped;
  const auto watch = [&](const Ref<Object>& object, const std::string& name) {
    if (const Ref<Toucher> toucher = object ? object->Get<Toucher>() : Ref<Toucher>())
      watching.On(toucher->onClick, [&tapped, name] { tapped.push_back(name); });
  };
  const auto press = [&](const std::string& target, const Ref<Object>& pressed) {
    hands.play("press " + target);
    // As the stage begins, what hears the press, as a keypad's keys, may do so only once its first
    // frame has run.
    const Ref<Toucher> toucher = pressed ? pressed->Get<Toucher>() : Ref<Toucher>();
    if (toucher && IsHeardPressed(toucher)) {
      hands.play("release");
      throw Failure("the press is a gesture of its own");
    }
  };
  const auto move = [&](Vec2 to) {
    hands.play(fmt::format("move {} {}", At(to), Seconds(kLegSeconds)));
  };
  // Taken by what it met on its way, as a place that it passed over, it is the stage's.
  const auto stillHeld = [&] {
    if (gesture.IsCarry() && !IsDragged(thing)) throw Failure("it met something on its way");
  };
  const auto heardIf = [&](const std::string& what) {
    if (!tapped.empty()) return hands.heard(fmt::format("{} taps {}", what, Join(tapped, " and ")));
    // A press that is heard only where it ends, on a thing that is tapped, is heard as nothing.
    if (const std::optional<bool> outcome = hands.outcome(); outcome && !gesture.IsCarry())
      hands.heard(fmt::format("{} is heard by the stage, which reports {}", what,
                              *outcome ? "complete" : "a mistake"));
  };

  if (detour.letter == 'X' && detour.moment <= 0) {
    // Begun on a thing that takes taps and let go on the gesture's thing: a tap of neither, and
    // the thing is not taken by a press that was not its own.
    const std::optional<Tappable> button =
        ReachableTappable(thing, goal, World(Target(gesture.thing).Middle()), false, true);
    if (!button) throw Failure("nothing of the stage takes taps");
    watch(button->object, button->path);
    watch(thing, gesture.thing);
    press(At(button->spot), button->object);
    hands.play(fmt::format("move {} {}", gesture.thing, Seconds(kLegSeconds)));
    hands.play("release");
    hands.play("wait " + Seconds(kAnswerSeconds));
    heardIf(fmt::format("a press begun on {} and let go on {}", button->path, gesture.thing));
    return false;
  }

  // Chosen before the press, which let go where it began would be a tap.
  const RestingPlace rested = RestingPlaceOf(thing);
  const std::optional<Tappable> button = ReachableTappable(
      thing, goal, World(Target(gesture.thing).Middle()), gesture.IsCarry(), false);
  if (!button) throw Failure("nothing of the stage that takes taps is clear to reach");
  press(gesture.thing, gesture.IsCarry() ? Ref<Object>() : thing);
  const Vec2 grip = World(hands.player.GetHand().Position());
  watch(button->object, button->path);
  if (!gesture.IsCarry()) watch(thing, gesture.thing);
  move(button->spot);
  stillHeld();
  if (detour.letter == 'X') {
    // Over it and back, and on as the solution makes the gesture: no more is heard than that.
    move(grip);
    stillHeld();
    if (!tapped.empty())
      heardIf(fmt::format("{} moved over {} and back", gesture.thing, button->path));
    if (!gesture.IsCarry()) {
      hands.play("release");
      return true;
    }
    for (const std::string& line : gesture.carrying) hands.play(line);
    return true;
  }
  // Let go over it: no tap of it, nor of what was pressed; what was carried goes home.
  hands.play("release");
  hands.play("wait " + Seconds(kAnswerSeconds));
  heardIf(fmt::format("{} let go over {}", gesture.thing, button->path));
  if (hands.outcome()) return false;
  // What has no home rests where it was let go, which the stage may take as a move.
  if (SlideSeconds(thing) > 0) hands.slidBack(thing, rested, "let go over " + button->path);
  return false;
}

}  // namespace pondero::play
