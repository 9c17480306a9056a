#include "tools/play/target_moved.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "game/level/stage/level_stage_base.h"
#include "game/level/tools/dragger.h"
#include "tools/play/player.h"
#include "tools/play/scopes.h"
#include "tools/play/script_text.h"
#include "tools/play/stage_things.h"

namespace pondero::play {
namespace {

// Taken again so far into its slide home.
constexpr double kTakenAgainAt = 0.35;
// A nudge, as a finger that slips on the thing.
constexpr float kNudge = 0.05f;
// For what a release sets off to play out.
constexpr double kSettleSeconds = 0.5;
constexpr float kScaleTolerance = 0.02f, kAngleTolerance = 1;
// A target moved no further than this tells nothing of where the stage puts what it takes.
constexpr float kMovedFar = 0.8f;

Vec2 HandNow(DetourHands& hands) {
  return Camera::Main()->ScreenToWorld(hands.player.GetHand().Position());
}

// How the target looks, but for where it is: its size and turn, its still sprites, mirrored or
// not and in their order, and where it feels what touches it against what it draws.
struct TargetLook {
  Vec3 scale;
  float angle = 0;
  struct Part {
    bool flipX = false, flipY = false;
    int order = 0;
    std::string name;
    bool operator==(const Part&) const = default;
  };
  std::vector<Part> parts;
  std::optional<Vec2> areaOffDrawing;

  // What differs, in words, or nothing.
  std::string Against(const TargetLook& before) const {
    std::vector<std::string> differs;
    if (Distance(scale.XY(), before.scale.XY()) > kScaleTolerance)
      differs.push_back(fmt::format("its scale is {:.2f},{:.2f}, not {:.2f},{:.2f}", scale.x,
                                    scale.y, before.scale.x, before.scale.y));
    const float turn = std::abs(std::remainder(angle - before.angle, 360.f));
    if (turn > kAngleTolerance)
      differs.push_back(
          fmt::format("it is turned {:.0f} degrees, not {:.0f}", angle, before.angle));
    for (const Part& was : before.parts) {
      const auto now = std::ranges::find(parts, was.name, &Part::name);
      if (now == parts.end() || *now == was) continue;
      differs.push_back(
          now->order != was.order
              ? fmt::format("{} is drawn at order {}, not {}", was.name, now->order, was.order)
              : fmt::format("{} is mirrored otherwise", was.name));
    }
    if (areaOffDrawing && before.areaOffDrawing &&
        Distance(*areaOffDrawing, *before.areaOffDrawing) > kHomeTolerance)
      differs.push_back(fmt::format("its touch area lies {} off what it draws, not {}",
                                    At(*areaOffDrawing), At(*before.areaOffDrawing)));
    std::string words;
    for (const std::string& each : differs) words += (words.empty() ? "" : "; ") + each;
    return words;
  }
};

// What a character's motions or the stage's own tweens change as they play, as a blink or a
// drop that drips, tells nothing of what the player left: only still sprites count.
bool IsStill(const Ref<Renderer>& part, const Ref<Object>& mover) {
  if (!ComponentCast<const Sprite>(*part) || part->color.a < 1) return false;
  for (Ref<Object> at = part->GetObject(); at; at = at->Parent()) {
    if (at->Get<Animator>() || (at != mover && IsTweening(at))) return false;
    if (at == mover) return true;
  }
  return false;
}

TargetLook LookOf(const Ref<Object>& mover, const Ref<Object>& goal) {
  TargetLook look{mover->Scale(), mover->Angles().z, {}, {}};
  for (const Ref<Renderer>& part : mover->GetAllInChildren<Renderer>()) {
    if (!IsStill(part, mover)) continue;
    const Sprite& sprite = *ComponentCast<const Sprite>(*part);
    look.parts.push_back({sprite.flipX, sprite.flipY, part->order, part->GetObject()->Name()});
  }
  // Where it feels what touches it, against what it draws itself.
  const Ref<Renderer> own = mover->Get<Renderer>();
  const std::optional<Box> area = BodyOf(goal);
  if (area && own && IsStill(own, mover) && !own->LocalBounds().IsEmpty())
    look.areaOffDrawing = area->Center() - own->Bounds().Center();
  return look;
}

// A target with no home moved and left where it rests, and the thing carried to it there: what
// the stage takes there, as a hat put on a head, goes where the target is now, not where it was.
bool CarriedToItMoved(const SolutionGesture& gesture, DetourHands& hands, const Ref<Object>& mover,
                      const Ref<Object>& thing) {
  if (SlideSeconds(mover) > 0) throw Failure("it slides home");
  const std::string name = Quoted(PathFrom(RunningStage(), mover));
  const Vec2 was = mover->Position().XY();
  hands.letGoInVain(name, mover, thing, false, "release");
  hands.play("wait " + Seconds(kSettleSeconds));
  hands.undecided();
  if (!mover || !IsResting(mover)) throw Failure("it does not rest");
  const Vec2 now = mover->Position().XY();
  if (Distance(was, now) < kMovedFar) throw Failure("it was not moved far");
  if (!thing || !IsDraggableNow(thing)) throw Failure("its thing cannot be taken now");
  hands.play("press " + gesture.thing);
  for (const std::string& line : gesture.carrying) hands.play(line);
  hands.play("wait " + Seconds(kSettleSeconds));
  // Taken by the stage, it no longer slides home: it lies where the stage put it.
  if (!thing || !thing->IsActiveInHierarchy() || IsDraggableNow(thing) || IsDragged(thing))
    return true;
  const std::optional<Box> body = BodyOf(thing);
  const Vec2 at = body ? body->Center() : thing->Position().XY();
  const Vec2 moved = now - was;
  if (Distance(at, PlaceOf(mover)) > Distance(at, PlaceOf(mover) - moved))
    hands.find("tree " + name,
               fmt::format("{}, taken by {} after it was moved, lies at {}, by where {} was, not "
                           "where it is",
                           gesture.thing, name, At(at), name));
  return true;
}

}  // namespace

bool IsTargetMoved(const Detour& detour) { return detour.letter == 'x' || detour.letter == 'y'; }

void PlanTargetMoved(std::vector<Detour>& planned, size_t at, const SolutionGesture& gesture,
                     const SolutionSurvey::Point& point) {
  if (!gesture.IsCarry() || !point.isThingFree || point.goalMover.empty()) return;
  for (const double moment : {0.0, 1.0, 2.0}) planned.push_back({'x', at, moment, point.goalMover});
  for (const double moment : {0.0, 1.0}) planned.push_back({'y', at, moment, point.goalMover});
}

std::string DescribeTargetMoved(const Detour& detour, const SolutionGesture& before) {
  const std::string& target = detour.other;
  const std::string what = [&]() -> std::string {
    if (detour.letter == 'x' && detour.moment > 1)
      return fmt::format("{}, which has no home, moved and left there", target);
    if (detour.letter == 'x')
      return detour.moment > 0
                 ? fmt::format("{} let go in vain, taken again and brought back where it was",
                               target)
                 : fmt::format("{} carried off and back, and let go where it was", target);
    return detour.moment > 0 ? fmt::format("{} nudged and let go", target)
                             : fmt::format("{} pressed and let go where it lies", target);
  }();
  return fmt::format("detour {}: {}, {} carried to it, at gesture {}", detour.letter, what,
                     before.thing, detour.gesture + 1);
}

bool PlayTargetMoved(const Detour& detour, const SolutionGesture& gesture, DetourHands& hands) {
  const auto& play = hands.play;
  const Ref<Object> mover = Named(detour.other), goal = Named(gesture.goal);
  const Ref<Object> thing = MoverOf(Named(gesture.thing));
  if (!mover || !goal || !IsDraggableNow(mover) || !IsResting(mover))
    throw Failure("the target cannot be moved now");
  const Ref<LevelStageBase> stage = RunningStage();
  if (!stage) throw Failure("no stage");
  const std::string name = Quoted(detour.other);
  const bool slides = SlideSeconds(mover) > 0;
  const RestingPlace rested = RestingPlaceOf(mover);
  const TargetLook before = LookOf(mover, goal);
  bool staysMoved = false;
  if (detour.letter == 'x' && detour.moment > 1)
    return CarriedToItMoved(gesture, hands, mover, thing);
  if (detour.letter == 'x' && detour.moment <= 0) {
    play("press " + name);
    const Vec2 grip = HandNow(hands);
    const std::vector<Vec2> way = VainWay(mover, grip, LookAt(stage).card, thing);
    if (way.empty()) throw Failure("nowhere to carry it");
    const double step = 0.3 / static_cast<double>(way.size());
    for (const Vec2 point : way) play(fmt::format("move {} {}", At(point), Seconds(step)));
    for (size_t back = way.size() - 1; back-- > 0;)
      play(fmt::format("move {} {}", At(way[back]), Seconds(step)));
    play(fmt::format("move {} {}", At(grip), Seconds(step)));
    play("release");
  } else if (detour.letter == 'x') {
    const Vec2 grip = hands.letGoInVain(name, mover, thing, false, "release");
    if (slides) play("wait " + Seconds(kTakenAgainAt * SlideSeconds(mover)));
    hands.undecided();
    if (!IsDraggableNow(mover) && !IsSlidingHome(mover)) throw Failure("it cannot be taken again");
    play("press " + name);
    play(fmt::format("move {} 0.2", At(grip)));
    play("release");
  } else if (detour.moment <= 0) {
    play("press " + name);
    play("release");
  } else {
    play("press " + name);
    const Vec2 grip = HandNow(hands);
    const std::optional<Box> body = BodyOf(mover), from = thing ? BodyOf(thing) : std::nullopt;
    Vec2 away = body && from ? body->Center() - from->Center() : Vec2(0, 1);
    if (away.Length() <= 0) away = Vec2(0, 1);
    play(fmt::format("move {} 0.1", At(grip + away.Normalized() * kNudge)));
    play("release");
    staysMoved = !slides;
  }
  hands.undecided();
  // Back where it rested, and as it looked there, as the player left it.
  if (staysMoved) {
    play("wait " + Seconds(kSettleSeconds));
  } else {
    hands.slidBack(mover, rested, "handled before the carry");
  }
  if (hands.outcome()) return false;
  if (!mover || !mover->IsActiveInHierarchy() || !IsResting(mover)) return false;
  const TargetLook after = LookOf(mover, goal);
  if (const std::string differs = after.Against(before); !differs.empty())
    hands.find("tree " + name, fmt::format("{}, handled before the carry, is left changed: {}",
                                           detour.other, differs));
  if (!thing || !IsDraggableNow(thing)) throw Failure("its thing cannot be taken now");
  play("press " + gesture.thing);
  for (const std::string& line : gesture.carrying) play(line);
  return true;
}

}  // namespace pondero::play
