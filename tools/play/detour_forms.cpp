#include "tools/play/detour_forms.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>

#include "engine/base/time.h"
#include "engine/input/picking.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "game/core/pause/game_pause.h"
#include "game/level/level_manager.h"
#include "game/level/stage/level_stage_base.h"
#include "game/level/tools/dragger.h"
#include "game/level/tools/tool.h"
#include "game/level/tools/trigger_emitter.h"
#include "tools/play/card_check.h"
#include "tools/play/player.h"
#include "tools/play/scopes.h"
#include "tools/play/script_text.h"
#include "tools/play/stage_things.h"
#include "tools/play/target.h"

namespace pondero::play {
namespace {

using Form = Detour::Form;

// Shares of a slide home at which the thing is taken again, the first time and the second.
constexpr double kTakenAgainAt = 0.35, kTakenLaterAt = 0.6;
// A target moved first is dropped on this far into its slide home.
constexpr double kDroppedOnAt = 0.25;
// How long a thing that the stage carries is held before it is let go.
constexpr double kHeldSeconds = 0.15;
// For what a release sets off to play out, and for a stage to answer a drop on what it is not
// meant for.
constexpr double kSettleSeconds = 0.5;
constexpr double kDecideSeconds = 2.5;
// How long the stage's tweens may still carry a thing let go on their way.
constexpr double kCarriedSeconds = 10;
// Taken near its edge: so far from its middle towards the edge, of half its size, well within a
// turned box.
constexpr float kEdgeShare = 0.5f, kEdgeMargin = 0.1f;
// Let go partly over its target, its edge lies so far inside it, or short of it; beside it, so far.
constexpr float kNearMiss = 0.08f;
constexpr float kBeside = 0.3f;
constexpr size_t kMostDecoys = 2;
// What the stage carries no further than this is not on its way anywhere.
constexpr float kCarriedFar = 0.1f;
// How many frames the stage's tween must carry a thing to be taken on its way, and how far into
// that it is taken, as a share.
constexpr int64_t kLeastCarriedFrames = 4;
constexpr int64_t kCarriedShare = 3;
constexpr size_t kMostCarried = 2;
// How far a thing held over its target is moved aside and back while it waits there.
constexpr float kAside = 0.03f;
// How long the game is away as another window or a call takes the focus.
constexpr double kAwaySeconds = 1;
// Near enough to where it hung, cut short there, to have stayed there.
constexpr float kHungTolerance = 0.05f;

Vec2 World(Vec2 screen) { return Camera::Main()->ScreenToWorld(screen); }

std::optional<Vec2> ParsePlace(const std::string& text) {
  const size_t comma = text.find(',');
  if (comma == std::string::npos) return {};
  const std::optional<double> x = ParseNumber(text.substr(0, comma)),
                              y = ParseNumber(text.substr(comma + 1));
  if (!x || !y) return {};
  return Vec2(static_cast<float>(*x), static_cast<float>(*y));
}

// The line as it moves the hand `by` so much further, as a hand that holds the thing by another
// spot than the solution's brings its middle where the solution's brings it.
std::string Offset(const std::string& line, Vec2 by) {
  Script parsed = ParseScript(line, "detour");
  if (by == Vec2() || parsed.size() != 1 || parsed[0].words.size() < 2 ||
      parsed[0].words[0] != "move")
    return line;
  std::string& target = parsed[0].words[1];
  if (const std::optional<Vec2> place = ParsePlace(target)) {
    target = At(*place + by);
  } else {
    const size_t at = target.find('@');
    const Vec2 offset =
        at == std::string::npos ? Vec2() : ParsePlace(target.substr(at + 1)).value_or(Vec2());
    target = target.substr(0, at) + "@" + At(offset + by);
  }
  return Text(parsed[0]);
}

// The solution's carry from where the hand holds the thing now, `by` off the spot where the
// solution holds it, and with its last move `last` further.
void CarryOn(DetourHands& hands, const SolutionGesture& gesture, Vec2 by = {}, Vec2 last = {}) {
  size_t lastMove = gesture.carrying.size();
  for (size_t at = 0; at < gesture.carrying.size(); ++at) {
    if (gesture.carrying[at].starts_with("move ")) lastMove = at;
  }
  for (size_t at = 0; at < gesture.carrying.size(); ++at)
    hands.play(Offset(gesture.carrying[at], at == lastMove ? by + last : by));
}

void CheckTakeable(const Ref<Object>& thing) {
  // A stage whose touches take turns, one turning a thing and the next dragging it, has the thing
  // taken again no more: the press would turn it.
  if (const Ref<Dragger> dragger = thing ? thing->Get<Dragger>() : Ref<Dragger>();
      !dragger || !dragger->IsActive())
    throw Failure("it cannot be taken on its way");
}

// Taken again `share` of the way home.
void TakeAgain(DetourHands& hands, const SolutionGesture& gesture, const Ref<Object>& thing,
               double share, const std::string& press = {}) {
  hands.play("wait " + Seconds(share * SlideSeconds(thing)));
  hands.undecided();
  CheckTakeable(thing);
  hands.play("press " + (press.empty() ? gesture.thing : press));
}

Vec2 HandNow(DetourHands& hands) { return World(hands.player.GetHand().Position()); }

// A press at that spot of the world, as the script names it from the thing's middle.
std::string PressedAt(const std::string& name, Vec2 spot) {
  return Text(Line{.words = {"press", name + "@" + At(spot - World(Target(name).Middle()))}});
}

// Where a press by its edge lands, in the world, and how far that is from the spot that a
// script's press takes: the hand that holds it there goes so much further than the solution's.
struct Grip {
  Vec2 spot, by;
};
std::optional<Grip> EdgeGrip(Player& player, const std::string& name, const Ref<Object>& thing) {
  const std::optional<Box> body = BodyOf(thing);
  if (!body) return {};
  const Vec2 middle = World(Target(name).AwaitPressPoint(player));
  const Vec2 half = body->Size() / 2 * kEdgeShare;
  // On the thing itself, not on a part that feels or takes presses of its own, as a man's hands
  // that are held out for the sugar; and a little further out too, so that the press lands on it
  // still as it moves on for a frame.
  const auto takes = [&](Vec2 spot) {
    const Hit hit = Pick(Camera::Main()->WorldToScreen(spot));
    return !hit.isUi && hit.object && hit.object->IsInside(thing) &&
           (hit.object == thing ||
            (!hit.object->Get<TriggerEmitter>() && !hit.object->Get<ToolBase>()));
  };
  for (const Vec2 by : {Vec2(-half.x, 0), Vec2(half.x, 0), Vec2(0, -half.y), Vec2(0, half.y)}) {
    const Vec2 spot = body->Center() + by;
    if (takes(spot) && takes(spot + by.Normalized() * kEdgeMargin))
      return Grip{spot, spot - middle};
  }
  return {};
}

// How much further the hand that holds the thing at `grip` goes than the solution's carry takes
// it, so that the thing's edge lies `reach` inside its target's box, or with a negative reach
// short of it, on the side that it comes from.
Vec2 NearMiss(const Ref<Object>& thing, const Ref<Object>& goal, const std::string& goalName,
              Vec2 grip, float reach) {
  const std::optional<Box> body = BodyOf(thing), target = BodyOf(goal);
  if (!body || !target) throw Failure("no target to miss");
  if (body->Overlaps(*target)) throw Failure("it begins on its target");
  const Vec2 from = body->Center() - target->Center();
  const Vec2 halves = (body->Size() + target->Size()) / 2;
  Vec2 place = target->Center();
  if (std::abs(from.x) * halves.y >= std::abs(from.y) * halves.x) {
    place.x += (from.x < 0 ? -1.f : 1.f) * (halves.x - reach);
  } else {
    place.y += (from.y < 0 ? -1.f : 1.f) * (halves.y - reach);
  }
  // The solution's carry brings the spot it holds to the target's middle.
  const Vec2 end = body->Center() + World(Target(goalName).Middle()) - grip;
  return place - end;
}

// How the stage's things but one lie: where each is, and whether it is shown, can be taken and
// feels what touches it, to tell what a thing held over its target set off.
struct Look {
  Vec2 at;
  bool isShown = false, isDraggable = false, isGoal = false;
  bool operator==(const Look& other) const {
    return Distance(at, other.at) <= kHomeTolerance && isShown == other.isShown &&
           isDraggable == other.isDraggable && isGoal == other.isGoal;
  }
};
std::map<Ref<Object>, Look> Glance(const Ref<Object>& except) {
  std::map<Ref<Object>, Look> looks;
  const Ref<LevelStageBase> stage = RunningStage();
  if (!stage) return looks;
  for (const StageThing& each : LookAt(stage).things) {
    if (!each.object || each.object == except || each.object->IsInside(except)) continue;
    looks[each.object] = {each.object->Position().XY(), each.object->IsActiveInHierarchy(),
                          IsDraggableNow(each.object), IsReadyToFeel(each.object)};
  }
  return looks;
}

// How the held thing itself looks, but for where it is: its tag and what of it shows, in which
// colour, as a pen whose tip comes out wet from the ink or a man whom the fan has cooled.
struct OwnLook {
  std::string tag;
  std::vector<std::pair<bool, Color>> parts;
  bool operator==(const OwnLook&) const = default;
};
OwnLook OwnLookOf(const Ref<Object>& thing) {
  OwnLook look{thing->Tag(), {}};
  for (const Ref<Renderer>& part : thing->GetAllInChildren<Renderer>(Inactive::Include))
    look.parts.emplace_back(part->IsActiveAndEnabled(), part->color);
  return look;
}

// Whose touches take turns, one dragging it and the next turning it, has its next touch turn
// it: the solution's carry would turn it, as it would the player's.
void CheckNotTurned(const Ref<Object>& thing) {
  if (!IsDraggableNow(thing) && FollowsTheFinger(thing)) throw Failure("its next touch turns it");
}

// Not carried by a tween of its own, nor sliding home: an idle wobble moves it nowhere.
bool IsStill(const Ref<Object>& thing) {
  if (!thing || !IsResting(thing) || IsSlidingHome(thing)) return false;
  const std::optional<Vec3> end = PlaceAtTweensEnd(thing);
  return !end || Distance(end->XY(), thing->Position().XY()) <= kHomeTolerance;
}

// Let go where it is not meant to be, the thing comes to rest, and the stage may answer: whether it
// heard the drop, by reporting, by taking the thing somewhere other than home, or by putting it
// back at once, as a brew that takes in a copy of an ingredient and sets the ingredient itself back
// on its shelf. What slides home, or is wagged there as the stage refuses it, was not heard. The
// wait is kept as a line of the finding.
bool IsHeard(DetourHands& hands, const Ref<Object>& thing, const RestingPlace& rested) {
  if (hands.outcome()) return true;
  if (!thing || !thing->IsActiveInHierarchy()) return true;
  const bool slides = SlideSeconds(thing) > 0;
  const bool putBack =
      slides && !IsSlidingHome(thing) && !IsDragged(thing) && !PlaceAtTweensEnd(thing);
  const int64_t from = hands.player.FrameCount();
  hands.player.WaitUntil([&] { return hands.outcome() || IsStill(thing); },
                         SlideSeconds(thing) + kDecideSeconds);
  hands.player.Wait(kSettleSeconds);
  hands.note("wait " +
             Seconds(static_cast<double>(hands.player.FrameCount() - from) * Time::kFrameStep));
  if (hands.outcome() || !thing || !thing->IsActiveInHierarchy()) return true;
  // What has no home and can still be taken lies where the stage left it, as an apple that falls
  // to the ground short of the basket: the player takes it from there.
  if (!slides) return !IsDraggableNow(thing);
  return putBack || Distance(thing->Position().XY(), rested.Now()) > kHomeTolerance;
}

// Let go there: a mistake for it is no detour, and a win made the gesture. Where the stage heard
// the drop, as the thing taken in, it was the gesture, and the solution goes on after it; else the
// thing is taken again where it rests, and carried on. A drop on a decoy that the stage heard
// may yet be answered with a mistake, and the thing is then carried on as the player would.
bool TakenOrCarriedOn(DetourHands& hands, const SolutionGesture& gesture, const Ref<Object>& thing,
                      const RestingPlace& rested, bool isDecoy = false) {
  if (IsHeard(hands, thing, rested) && !isDecoy) return hands.outcome().value_or(true);
  // A wrong drop may be answered slowly, as a man who sinks into the swamp.
  if (isDecoy && !hands.outcome()) hands.play("wait " + Seconds(2 * kDecideSeconds));
  if (hands.outcome()) return false;
  CheckNotTurned(thing);
  // A decoy that keeps the thing without a word, as a gap of the grid that a match is laid on,
  // is a place that the stage offers it: that was a move of the player's own, after which the
  // solution need not win.
  if (isDecoy && !IsDraggableNow(thing)) throw Failure("the decoy took it");
  // Unheard, and no longer to be taken, as a crab that goes home into the sea and hides: the stage
  // took it back, and the player brings it out again as the solution did.
  if (!IsDraggableNow(thing)) return false;
  hands.play("press " + gesture.thing);
  CarryOn(hands, gesture);
  return true;
}

}  // namespace

void PlanForms(std::vector<Detour>& planned, size_t at, const SolutionGesture& gesture,
               const SolutionSurvey::Point& point, const std::vector<std::string>& hud,
               bool isDeciding) {
  const auto plan = [&](char letter, Form form, const std::string& other = {}) {
    Detour detour{.letter = letter, .gesture = at, .other = other};
    detour.form = form;
    planned.push_back(detour);
  };
  // Every form before the gesture that decides, and one of each letter, in turn, before each
  // gesture on the way, as the pass would take too long with all of them.
  const auto some = [&](std::initializer_list<Form> forms) {
    if (isDeciding) return std::vector<Form>(forms);
    return std::vector<Form>{*(forms.begin() + static_cast<ptrdiff_t>(at % forms.size()))};
  };
  if (gesture.IsCarry() && point.isThingFree) {
    for (const Form form :
         some({Form::Twice, Form::AtRest, Form::FirstFrame, Form::ByItsEdge, Form::ByItsEdgeAgain}))
      plan('f', form);
    for (const Form form : some({Form::JustInside, Form::JustOutside})) plan('g', form);
    for (size_t decoy = 0; decoy < point.decoys.size() && (isDeciding || decoy == 0); ++decoy)
      plan('g', Form::OnADecoy, point.decoys[decoy]);
    if (!point.goalMover.empty()) {
      for (const Form form : {Form::TargetTwice, Form::TargetUnderIt, Form::TargetToTheEdge})
        plan('h', form, point.goalMover);
      if (!hud.empty()) plan('h', Form::TargetOverAButton, point.goalMover);
    }
  }
  if (!point.lastGoalMover.empty()) plan('h', Form::TargetMovedAfter, point.lastGoalMover);
  for (const SolutionSurvey::Point::Carried& carried : point.carried) {
    Detour detour{.letter = 'f', .gesture = at, .moment = carried.seconds, .other = carried.path};
    detour.form = Form::CarriedByTheStage;
    detour.line = carried.line;
    planned.push_back(detour);
  }
}

std::string DescribeForm(const Detour& detour, const SolutionGesture& before) {
  const std::string& thing = before.thing;
  const std::string what = [&]() -> std::string {
    switch (detour.form) {
      case Form::Twice:
        return fmt::format("{} let go in vain, taken again, let go there again and taken again",
                           thing);
      case Form::AtRest:
        return fmt::format("{} let go in vain and taken again once it rests at home", thing);
      case Form::FirstFrame:
        return fmt::format("{} let go in vain and taken again on the first frame of its slide",
                           thing);
      case Form::ByItsEdge:
        return fmt::format("{} carried by its edge", thing);
      case Form::ByItsEdgeAgain:
        return fmt::format("{} let go in vain and taken again by its edge", thing);
      case Form::CarriedByTheStage:
        return fmt::format("{} taken and let go as the stage's tween carries it", detour.other);
      case Form::OnADecoy:
        return fmt::format("{} let go on {} and taken again", thing, detour.other);
      case Form::JustInside:
        return fmt::format("{} let go with its edge just inside {}", thing, before.goal);
      case Form::JustOutside:
        return fmt::format("{} let go with its edge just short of {}", thing, before.goal);
      case Form::TargetTwice:
        return fmt::format("{} moved, taken again and moved again, {} dropped on it", detour.other,
                           thing);
      case Form::TargetUnderIt:
        return fmt::format("{} let go beside {}, which is moved under it, and taken again", thing,
                           detour.other);
      case Form::TargetMovedAfter:
        return fmt::format("{} moved with what lies on it", detour.other);
      case Form::TargetToTheEdge:
        return fmt::format("{} moved to the card's edge, {} carried to it", detour.other, thing);
      case Form::TargetOverAButton:
        return fmt::format("{} let go over a button", detour.other);
      case Form::OverAPopup:
        return fmt::format("{} held over {} as the back key brings up a popup, let go over it",
                           thing, before.goal);
      case Form::FocusLost:
        return before.goal.empty()
                   ? fmt::format("{} pressed as the game loses the focus a moment", thing)
                   : fmt::format("{} held over {} as the game loses the focus a moment", thing,
                                 before.goal);
      default:
        return "?";
    }
  }();
  return fmt::format("detour {}: {}, before gesture {}", detour.letter, what, detour.gesture + 1);
}

std::vector<std::string> Decoys(const Ref<LevelStageBase>& stage, const Ref<Object>& thing,
                                const std::vector<SolutionGesture>& gestures) {
  if (!stage || !thing) return {};
  const std::optional<Box> body = BodyOf(thing);
  if (!body) return {};
  std::vector<Ref<Object>> meant;
  for (const SolutionGesture& each : gestures) {
    if (!each.IsCarry()) continue;
    meant.push_back(Named(each.goal));
    meant.push_back(MoverOf(meant.back()));
  }
  const auto isApart = [](const Ref<Object>& a, const Ref<Object>& b) {
    return !b || (!a->IsInside(b) && !b->IsInside(a));
  };
  std::vector<std::pair<float, std::string>> found;
  for (const StageThing& other : LookAt(stage).things) {
    const Ref<Object>& object = other.object;
    if (!other.isGoal || !object || !isApart(object, thing) || !IsReadyToFeel(object) ||
        !std::ranges::all_of(meant, [&](const Ref<Object>& goal) { return isApart(object, goal); }))
      continue;
    const std::optional<Box> box = BodyOf(object);
    if (!box || IsScenery(*box)) continue;
    found.emplace_back(Distance(box->Center(), body->Center()), other.path);
  }
  std::ranges::sort(found);
  std::vector<std::string> decoys;
  for (const auto& [distance, path] : found) {
    if (decoys.size() < kMostDecoys && std::ranges::find(decoys, path) == decoys.end())
      decoys.push_back(path);
  }
  return decoys;
}

void CarriedWatch::Look(const Ref<LevelStageBase>& stage, size_t line, int64_t frames) {
  if (!stage || IsInputBlocked()) return;
  for (const Ref<Dragger>& dragger : stage->GetAllInChildren<Dragger>()) {
    const Ref<Object> object = dragger->GetObject();
    if (!dragger->autoResetPositionOnRelease || !IsDraggableNow(object) || !IsTweening(object))
      continue;
    const std::optional<Vec3> end = PlaceAtTweensEnd(object);
    if (!end || Distance(end->XY(), object->Position().XY()) <= kCarriedFar) continue;
    const auto seen = _seen.find(object);
    if (seen == _seen.end()) {
      _seen[object] = {line, frames, frames};
    } else if (seen->second.line == line && seen->second.last + 1 >= frames) {
      seen->second.last = frames;
    }
  }
}

std::vector<SolutionSurvey::Point::Carried> CarriedWatch::Take(const Ref<LevelStageBase>& stage) {
  std::vector<SolutionSurvey::Point::Carried> carried;
  for (const auto& [object, seen] : _seen) {
    if (!object || seen.last - seen.first < kLeastCarriedFrames || carried.size() >= kMostCarried)
      continue;
    const int64_t frame = seen.first + (seen.last - seen.first) / kCarriedShare;
    carried.push_back(
        {PathFrom(stage, object), seen.line, static_cast<double>(frame) * Time::kFrameStep});
  }
  // Each is taken on its way once: what is carried again later is seen afresh.
  _seen.clear();
  return carried;
}

bool PlayForm(const Detour& detour, const SolutionGesture& gesture, const Script& solution,
              DetourHands& hands) {
  const Ref<Object> thing = MoverOf(Named(gesture.thing)), goal = Named(gesture.goal);
  const auto& play = hands.play;
  switch (detour.form) {
    case Form::Twice: {
      if (SlideSeconds(thing) <= 0) throw Failure("it does not slide home");
      const Vec2 grip = hands.letGoInVain(gesture.thing, thing, goal, false, "release");
      const Vec2 vain = HandNow(hands);
      TakeAgain(hands, gesture, thing, kTakenAgainAt);
      // Back out along its way home, which met nothing, and let go there again.
      play(fmt::format("move {} 0.2", At(vain)));
      play("release");
      TakeAgain(hands, gesture, thing, kTakenLaterAt);
      play(fmt::format("move {} 0.2", At(grip)));
      CarryOn(hands, gesture);
      return true;
    }
    case Form::AtRest: {
      if (SlideSeconds(thing) <= 0) throw Failure("it does not slide home");
      hands.letGoInVain(gesture.thing, thing, goal, false, "release");
      play("wait " + Seconds(SlideSeconds(thing) + kSettleSeconds));
      hands.undecided();
      CheckNotTurned(thing);
      play("press " + gesture.thing);
      CarryOn(hands, gesture);
      return true;
    }
    case Form::FirstFrame: {
      if (SlideSeconds(thing) <= 0) throw Failure("it does not slide home");
      const Vec2 grip = hands.letGoInVain(gesture.thing, thing, goal, false, "release 1");
      hands.undecided();
      CheckTakeable(thing);
      play("press " + gesture.thing);
      play(fmt::format("move {} 0.2", At(grip)));
      CarryOn(hands, gesture);
      return true;
    }
    case Form::ByItsEdge: {
      if (!IsDraggableNow(thing)) throw Failure("it cannot be taken");
      const std::optional<Grip> edge = EdgeGrip(hands.player, gesture.thing, thing);
      if (!edge) throw Failure("no edge of it to take");
      play(PressedAt(gesture.thing, edge->spot));
      CarryOn(hands, gesture, edge->by);
      return true;
    }
    case Form::ByItsEdgeAgain: {
      if (SlideSeconds(thing) <= 0) throw Failure("it does not slide home");
      const Vec2 grip = hands.letGoInVain(gesture.thing, thing, goal, false, "release");
      play("wait " + Seconds(kTakenAgainAt * SlideSeconds(thing)));
      hands.undecided();
      CheckTakeable(thing);
      const std::optional<Grip> edge = EdgeGrip(hands.player, gesture.thing, thing);
      if (!edge) throw Failure("no edge of it to take");
      play(PressedAt(gesture.thing, edge->spot));
      play(fmt::format("move {} 0.2", At(grip + edge->by)));
      CarryOn(hands, gesture, edge->by);
      return true;
    }
    case Form::CarriedByTheStage: {
      const Ref<Object> object = Named(detour.other);
      play("wait " + Seconds(detour.moment));
      if (!IsDraggableNow(object) || !IsTweening(object) || IsInputBlocked())
        throw Failure("the stage no longer carries it");
      const RestingPlace rested = RestingPlaceOf(object);
      play("press " + Quoted(detour.other));
      play("wait " + Seconds(kHeldSeconds));
      play("release");
      // What the stage's tweens still carry, as a needle going on round the cookie, is on its
      // way: it is looked for once they have left it.
      const int64_t from = hands.player.FrameCount();
      hands.player.WaitUntil([&] { return !object || !IsTweening(object); }, kCarriedSeconds);
      hands.note("wait " +
                 Seconds(static_cast<double>(hands.player.FrameCount() - from) * Time::kFrameStep));
      hands.slidBack(object, rested, "taken as the stage carried it");
      // The rest of the waits before the gesture, as the solution has them.
      const Line& wait = solution.at(*detour.line);
      const double rest = ParseNumber(wait.words.at(1)).value_or(0) - detour.moment;
      if (rest > 0) play("wait " + Seconds(rest));
      for (size_t at = *detour.line + 1; at < gesture.first; ++at) play(Text(solution[at]));
      return false;
    }
    case Form::OnADecoy: {
      const Ref<Object> decoy = Named(detour.other);
      if (!IsDraggableNow(thing) || !IsReadyToFeel(decoy)) throw Failure("no decoy now");
      const RestingPlace rested = RestingPlaceOf(thing);
      play("press " + gesture.thing);
      const Vec2 grip = HandNow(hands);
      if (!IsWayOnto(thing, World(Target(detour.other).Middle()) - grip, decoy))
        throw Failure("no clear way onto the decoy");
      play(fmt::format("move {} 0.3", Quoted(detour.other)));
      play("release");
      return TakenOrCarriedOn(hands, gesture, thing, rested, true);
    }
    case Form::JustInside:
    case Form::JustOutside: {
      if (!IsDraggableNow(thing)) throw Failure("it cannot be taken");
      const RestingPlace rested = RestingPlaceOf(thing);
      play("press " + gesture.thing);
      const float reach = detour.form == Form::JustInside ? kNearMiss : -kNearMiss;
      const Vec2 grip = HandNow(hands);
      const Vec2 by = NearMiss(thing, goal, gesture.goal, grip, reach);
      // Beside its target, it lies over nothing else, as a neighbouring square of a grid, on
      // which it would be no near miss but another drop.
      if (!IsOnlyOver(thing, World(Target(gesture.goal).Middle()) - grip + by, goal))
        throw Failure("something else lies by the target");
      CarryOn(hands, gesture, {}, by);
      return TakenOrCarriedOn(hands, gesture, thing, rested);
    }
    case Form::TargetTwice: {
      const Ref<Object> mover = Named(detour.other);
      if (SlideSeconds(mover) <= 0) throw Failure("it does not slide home");
      hands.letGoInVain(Quoted(detour.other), mover, thing, false, "release");
      const Vec2 vain = HandNow(hands);
      TakeAgain(hands, gesture, mover, kTakenAgainAt, Quoted(detour.other));
      play(fmt::format("move {} 0.2", At(vain)));
      play("release");
      play("wait " + Seconds(kDroppedOnAt * SlideSeconds(mover)));
      hands.undecided();
      play("press " + gesture.thing);
      play(fmt::format("move {} 0.2", gesture.goal));
      play("release");
      return true;
    }
    case Form::TargetUnderIt: {
      const Ref<Object> mover = Named(detour.other);
      if (!IsDraggableNow(thing)) throw Failure("it cannot be taken");
      const RestingPlace rested = RestingPlaceOf(thing);
      play("press " + gesture.thing);
      CarryOn(hands, gesture, {}, NearMiss(thing, goal, gesture.goal, HandNow(hands), -kBeside));
      play("wait " + Seconds(SlideSeconds(thing) + kSettleSeconds));
      if (hands.outcome()) return false;
      if (!IsDraggableNow(mover)) throw Failure("the target cannot be moved now");
      const std::optional<Box> body = BodyOf(thing), target = BodyOf(goal);
      if (!body || !target) throw Failure("it is gone");
      play("press " + Quoted(detour.other));
      play(fmt::format("move {} 0.3", At(HandNow(hands) + body->Center() - target->Center())));
      play("release");
      // Where the stage took the target brought to the thing as the thing carried to the target,
      // as a triangle that joins the one it is dragged on, even to win, they met the other way
      // round, and what the solution names of them after it may be no more.
      if (IsHeard(hands, thing, rested)) throw Failure("they met the other way round");
      return TakenOrCarriedOn(hands, gesture, thing, rested);
    }
    case Form::TargetMovedAfter: {
      const Ref<Object> mover = Named(detour.other);
      const RestingPlace rested = RestingPlaceOf(mover);
      hands.letGoInVain(Quoted(detour.other), mover, goal, false, "release");
      // What has no home, as a branch cut down, stays where the player moved it.
      if (SlideSeconds(mover) > 0) hands.slidBack(mover, rested, "moved with what lies on it");
      return false;
    }
    case Form::TargetToTheEdge: {
      const Ref<Object> mover = Named(detour.other);
      const std::optional<Box> body = BodyOf(mover);
      if (!IsDraggableNow(mover) || !body) throw Failure("the target cannot be moved now");
      const Ref<LevelStageBase> stage = RunningStage();
      const Box card = LookAt(stage).card;
      play("press " + Quoted(detour.other));
      const Vec2 grip = HandNow(hands);
      // The nearest edge first, then the others, that the hand reaches past nothing.
      std::vector<std::pair<float, Vec2>> edges = {
          {body->min.x - card.min.x, {card.min.x, grip.y}},
          {card.max.x - body->max.x, {card.max.x, grip.y}},
          {body->min.y - card.min.y, {grip.x, card.min.y}},
          {card.max.y - body->max.y, {grip.x, card.max.y}}};
      std::ranges::sort(edges, {}, [](const auto& edge) { return edge.first; });
      std::vector<Vec2> way;
      for (const auto& [distance, edge] : edges) {
        if (!(way = ClearWayTo(mover, grip, edge)).empty()) break;
      }
      if (way.empty()) throw Failure("no clear way to the card's edge");
      for (const Vec2 point : way)
        play(fmt::format("move {} {}", At(point), Seconds(0.3 / static_cast<double>(way.size()))));
      play("release");
      hands.undecided();
      play("press " + gesture.thing);
      CarryOn(hands, gesture);
      return true;
    }
    case Form::TargetOverAButton: {
      const Ref<Object> mover = Named(detour.other);
      const std::vector<std::string> hud = HudButtons();
      if (!IsDraggableNow(mover) || hud.empty()) throw Failure("the target cannot be moved now");
      const std::string& button = hud[detour.gesture % hud.size()];
      const RestingPlace rested = RestingPlaceOf(mover);
      play("press " + Quoted(detour.other));
      std::vector<Vec2> way = ClearWayTo(mover, HandNow(hands), World(Target(button).Middle()));
      if (way.empty()) throw Failure("no clear way to the button");
      way.pop_back();
      const double step = 0.3 / static_cast<double>(way.size() + 1);
      for (const Vec2 point : way) play(fmt::format("move {} {}", At(point), Seconds(step)));
      play(fmt::format("move {} {}", button, Seconds(step)));
      play("release");
      hands.slidBack(mover, rested, "let go over " + button);
      return false;
    }
    case Form::OverAPopup:
    case Form::FocusLost: {
      const bool isFocus = detour.form == Form::FocusLost;
      // A press held down, rather than a carry, as on a car that revs while it is held: where
      // the stage answers the press itself, as a car that it sends off, or the finger's way on,
      // as a swipe, the press is a gesture of its own.
      if (isFocus && !gesture.IsCarry()) {
        const Ref<Object> pressed = Named(gesture.thing);
        if (!pressed || !TakesInputNow(pressed)) throw Failure("it takes no press");
        if (FollowsTheFinger(pressed) || IsHeardAtThePress(pressed))
          throw Failure("the press is a gesture of its own");
        play("press " + gesture.thing);
        // As the stage begins, what listens to the press, as a keypad's keys, may do so only
        // once its first frame has run.
        if (IsHeardAtThePress(pressed)) {
          play("release");
          throw Failure("the press is a gesture of its own");
        }
        // Where the press itself sets off the gesture, as a leg that it lifts into a pose, the
        // stage is decided by now.
        play("wait " + Seconds(kHeldSeconds));
        hands.undecided();
        play("focus off");
        play("wait " + Seconds(kAwaySeconds));
        play("focus on");
        play("wait " + Seconds(kSettleSeconds));
        if (const std::optional<bool> outcome = hands.outcome())
          hands.heard(
              fmt::format("{} pressed as the game loses the focus is heard as let go by "
                          "the stage, which reports {}",
                          gesture.thing, *outcome ? "complete" : "a mistake"));
        return false;
      }
      // Where the back key leaves the level at once, or would first shut what is open, no popup
      // comes.
      if (!IsDraggableNow(thing)) throw Failure("it cannot be taken");
      if (!isFocus &&
          (!LevelManager::IsFailSystemActiveForCurrentLevel() || TopPopup() || GamePause::IsHeld()))
        throw Failure("the back key brings up no popup");
      const RestingPlace rested = RestingPlaceOf(thing);
      const std::map<Ref<Object>, Look> before = Glance(thing);
      play("press " + gesture.thing);
      const OwnLook taken = OwnLookOf(thing);
      // All the carry but its release: the thing is held over its target, and what its coming
      // there sets off, as pliers that cut the wire they touch, plays out first. Held a little
      // aside and back, as a press held still opens the mouse controls' wheel.
      for (size_t at = 0; at + 1 < gesture.carrying.size(); ++at) play(gesture.carrying[at]);
      const Vec2 over = HandNow(hands);
      play(fmt::format("move {} {}", At(over + Vec2(kAside, 0)), Seconds(kSettleSeconds / 2)));
      play(fmt::format("move {} {}", At(over), Seconds(kSettleSeconds / 2)));
      hands.undecided();
      // Where its coming there was heard, as a piece taken into its slot, a sword that goes into
      // the stone or a row that makes room, the release is not what the stage answers. So too
      // where it changed the thing itself, as a pen dipped in the ink: the solution's carry, made
      // again from where the thing is put back, is then no longer the one that it plays, as a wet
      // pen carried back across the page paints it.
      if (!IsDragged(thing) || Glance(thing) != before || OwnLookOf(thing) != taken) {
        play("release");
        throw Failure("its coming over its target was heard");
      }
      // With no home, over nothing that it did not lie over as it was taken, as a cloud carried
      // along over a man who walks, it may stay where it hung: nobody let it go there.
      const Ref<Dragger> dragger = thing->Get<Dragger>();
      const Vec2 hung = thing->Position().XY();
      const bool mayHang =
          dragger && !dragger->autoResetPositionOnRelease && !dragger->useRigidbody2D;
      const auto restsAgain = [&](std::string_view how) {
        if (mayHang && IsResting(thing) && Distance(thing->Position().XY(), hung) <= kHungTolerance)
          return;
        hands.slidBack(thing, rested, how);
      };
      // Away a moment, as another window or a call takes the focus: the press is cancelled where
      // the thing hung.
      if (isFocus) {
        play("focus off");
        play("wait " + Seconds(kAwaySeconds));
        play("focus on");
        play("wait " + Seconds(kSettleSeconds));
        if (const std::optional<bool> outcome = hands.outcome()) {
          hands.heard(
              fmt::format("{} held as the game loses the focus is heard as a drop by the "
                          "stage, which reports {}",
                          gesture.thing, *outcome ? "complete" : "a mistake"));
          return false;
        }
        play("wait " + Seconds(SlideSeconds(thing) + kSettleSeconds));
        if (hands.outcome() || !thing || !thing->IsActiveInHierarchy()) return false;
        restsAgain("held as the game lost the focus");
        return false;
      }
      play("key escape");
      const auto waitFor = [&](const std::function<bool()>& condition) {
        const int64_t from = hands.player.FrameCount();
        hands.player.WaitUntil(condition, kDecideSeconds);
        hands.player.Wait(kSettleSeconds);
        hands.note("wait " + Seconds(static_cast<double>(hands.player.FrameCount() - from) *
                                     Time::kFrameStep));
      };
      waitFor([] { return static_cast<bool>(TopPopup()); });
      if (!TopPopup()) throw Failure("no popup came");
      play("release");
      play("key escape");
      waitFor([] { return !TopPopup(); });
      // The release was the popup's: the stage hears no drop where the thing hung.
      if (const std::optional<bool> outcome = hands.outcome()) {
        hands.heard(fmt::format("{} let go over a popup is heard by the stage, which reports {}",
                                gesture.thing, *outcome ? "complete" : "a mistake"));
        return false;
      }
      // Put back where it came from, its drag was cut short, and nobody let it go: even a stage
      // whose rule answers any release, as a painting that its first sends aside wherever it is,
      // lets it be.
      play("wait " + Seconds(SlideSeconds(thing) + kSettleSeconds));
      if (hands.outcome() || !thing || !thing->IsActiveInHierarchy()) return false;
      restsAgain("let go over a popup");
      return false;
    }
    default:
      throw Failure("no such form");
  }
}

}  // namespace pondero::play
