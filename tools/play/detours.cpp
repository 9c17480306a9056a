#include "tools/play/detours.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

#include "engine/input/picking.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "game/level/stage/card.h"
#include "game/level/stage/level_stage_base.h"
#include "game/level/tools/dragger.h"
#include "game/level/tools/multi_touch.h"
#include "game/level/tools/rotator.h"
#include "game/level/tools/stretcher.h"
#include "game/level/tools/swiper.h"
#include "game/level/tools/tool.h"
#include "game/level/tools/toucher.h"
#include "game/level/tools/trigger_emitter.h"
#include "tools/play/button_detours.h"
#include "tools/play/card_check.h"
#include "tools/play/detour_forms.h"
#include "tools/play/detour_looks.h"
#include "tools/play/played_on.h"
#include "tools/play/player.h"
#include "tools/play/pulled_press.h"
#include "tools/play/scopes.h"
#include "tools/play/stage_things.h"
#include "tools/play/target.h"
#include "tools/play/target_moved.h"

namespace pondero::play {
namespace {

// Shares of a slide home at which the thing is taken again, or its target dropped on. Let go
// beyond its target, it slides home over it; let go elsewhere, it does not.
constexpr double kTakenAgainBeyondAt[] = {0.1, 0.2, 0.3, 0.45, 0.7};
constexpr double kTakenAgainAt[] = {0.35, 0.85};
constexpr double kDroppedOnAt[] = {0.25, 0.6};
constexpr double kHeldOverHome = -1;
// A thing with no home is taken again where it rests.
constexpr double kWhereItRests = -1;
// Shares of a slide home, begun by the gesture before, at which detour s takes the thing.
constexpr double kTakenOnItsWayAt[] = {0, 0.5};
// Shares of the way that a turn or a stretch is made before it is let go and made on.
constexpr double kTurnedPartWay[] = {0.4, -0.4};
constexpr std::string_view kHudButtons[] = {
    "homeButton",      "levelMenuButton", "HintsButton",           "superHintButton",
    "skipLevelButton", "bulbButton",      "gameplayRewardedButton"};
// How far a thing let go in vain is carried, tried in turn; and how far within the card's edge
// it stays.
constexpr float kVainDistances[] = {1.5f, 1.0f, 2.2f, 0.6f};
constexpr float kWithinCard = 0.2f;
// How long a thing let go may still be carried to where the finger let it go.
constexpr double kLetGoSeconds = 1;
// Beyond a target, on the line from the thing through it, as a share of the way to it.
constexpr float kBeyondShares[] = {1.5f, 1.8f, 1.3f, 2.2f};
// A thing that rests somewhere new, rather than having been nudged.
constexpr float kSetDownDistance = 0.1f;

// The last gesture before `at` that its thing could not be taken as it began, and could once it
// was made.
std::optional<size_t> Bringer(const SolutionSurvey& survey, size_t at) {
  const auto isFree = [&](size_t point) {
    const std::vector<bool>& free = survey.points[point].isFree;
    return at < free.size() && free[at];
  };
  if (survey.points.empty()) return {};
  for (size_t point = std::min(at, survey.points.size() - 1); point-- > 0;) {
    if (!isFree(point) && isFree(point + 1)) return point;
  }
  return {};
}

}  // namespace

std::string Detour::Describe(const SolutionGesture& before) const {
  const std::string where = fmt::format("gesture {}", gesture + 1);
  switch (letter) {
    case 'a':
      if (moment < 0)
        return fmt::format(
            "detour a: {}, which has no home, let go in vain{} and carried on from where it rests, "
            "at {}",
            before.thing, isBeyond ? " beyond its target" : "", where);
      return fmt::format(
          "detour a: {} let go in vain{} and taken again {:.0f}% into its slide, "
          "before {}",
          before.thing, isBeyond ? " beyond its target" : "", moment * 100, where);
    case 'b':
      return moment < 0 ? fmt::format(
                              "detour b: {} moved and let go, {} held over its home as "
                              "it arrives, at {}",
                              other, before.thing, where)
                        : fmt::format(
                              "detour b: {} moved and let go, {} dropped on it {:.0f}% "
                              "into its slide, at {}",
                              other, before.thing, moment * 100, where);
    case 'c':
      return fmt::format("detour c: {} held over {} before it can feel it, at {}", before.thing,
                         before.goal, where);
    case 'm':
      return fmt::format("detour m: {} carried onto {} as the gesture before it ends, {}, at {}",
                         before.thing, before.goal,
                         moment > 0 ? "held there while the stage's waits play out, then let go"
                                    : "and let go there at once",
                         where);
    case 'o':
      return fmt::format(
          "detour o: {} let go on {} as the gesture before it ends, taken again "
          "while the stage cannot take it yet, and {}, at {}",
          before.thing, before.goal,
          moment > 0 ? "let go where it was taken" : "let go on it once more", where);
    case 'd':
      return fmt::format("detour d: a {} let go over {}, before {}", isPress ? "press" : "drag",
                         other, where);
    case 'e':
      return fmt::format("detour e: {}, set down by the stage, let go in vain before {}", other,
                         where);
    case 'i':
      if (moment > 1)
        return fmt::format(
            "detour i: {} taken as the gesture before it ends and let go over {} while the "
            "stage's waits play out, at {}",
            before.thing, other, where);
      return fmt::format(
          "detour i: {} taken as the gesture before it ends, held while the stage's waits play "
          "out, then {}, at {}",
          before.thing, moment > 0 ? "let go in vain" : "carried on", where);
    case 'j':
      if (moment > 1)
        return fmt::format(
            "detour j: a thing held as a try's mistake is made, until the stage "
            "has begun again: {}",
            other);
      return fmt::format("detour j: {} held while the stage is decided, let go {}, after {}", other,
                         moment > 0 ? "as the next stage begins" : "as the result shows", where);
    case 'r':
      return fmt::format(
          "detour r: {} pressed before it can be taken, as the gesture before ends, and held "
          "there while the stage's waits play out, at {}",
          before.thing, where);
    case 's':
      return fmt::format(
          "detour s: {} taken {:.0f}% into its slide home as the gesture before ends, carried "
          "onto {} and held there while the stage's waits play out, then let go, at {}",
          before.thing, moment * 100, before.goal, where);
    case 'u':
      return fmt::format(
          "detour u: {} pressed before it can be taken, as the gesture before ends, and dragged "
          "off towards {} while the stage's waits play out, at {}",
          before.thing, before.goal, where);
    case 'v':
      return fmt::format(
          "detour v: {} carried onto {} and held there while the stage is decided, let go a "
          "second after the result shows, at {}",
          before.thing, before.goal, where);
    case 'T':
      return DescribePlayedOn(*this, before);
    case 'z':
      return fmt::format(
          "detour z: the tap before pressed where {} comes to lie, held through what it sets off "
          "and pulled on to {}, at {}",
          before.thing, before.goal, where);
    case 'n':
      return fmt::format(
          "detour n: {} turned or stretched {:.0f}% of the way, let go and on{}, at {}",
          before.thing, std::abs(moment) * 100, moment < 0 ? " at once" : "", where);
    case 'q':
      return fmt::format("detour q: {} double-clicked, at {}", before.thing, where);
    case 'k':
      return moment > 0 ? fmt::format("detour k: {} pressed, moved over {} and back, at {}",
                                      before.thing, other, where)
                        : fmt::format("detour k: a press on {} let go on {}, before {}", other,
                                      before.thing, where);
    case 'x':
    case 'y':
      return DescribeTargetMoved(*this, before);
    case 't':
    case 'w':
      return DescribeLookDetour(*this, before);
    default:
      return IsButtonDetour(letter) ? DescribeButtonDetour(*this, before)
                                    : DescribeForm(*this, before);
  }
}

std::vector<Detour> PlanDetours(const std::vector<SolutionGesture>& gestures,
                                const SolutionSurvey& survey, const std::vector<std::string>& hud) {
  std::vector<Detour> planned;
  for (size_t at = 0; at < gestures.size() && at < survey.points.size(); ++at) {
    const SolutionGesture& gesture = gestures[at];
    const SolutionSurvey::Point& point = survey.points[at];
    if (gesture.IsCarry() && point.isThingFree) {
      for (const double moment : kTakenAgainBeyondAt)
        planned.push_back({'a', at, moment, {}, false, true});
      for (const double moment : kTakenAgainAt) planned.push_back({'a', at, moment});
      planned.push_back({'a', at, kWhereItRests});
      planned.push_back({'a', at, kWhereItRests, {}, false, true});
      if (!point.goalMover.empty()) {
        for (const double moment : kDroppedOnAt)
          planned.push_back({'b', at, moment, point.goalMover});
        planned.push_back({'b', at, kHeldOverHome, point.goalMover});
      }
      if (point.isThingFreeBefore && !point.isGoalReadyBefore && point.isGoalReady)
        planned.push_back({'c', at});
    }
    for (const std::string& thing : point.setDown) planned.push_back({'e', at, 0, thing});
    // Taken while what the gesture before set off plays out, where the stage waits for it.
    if (gesture.IsCarry() && point.isThingFreeBefore && gesture.after < gesture.first) {
      planned.push_back({'i', at, 0});
      planned.push_back({'i', at, 1});
      if (!hud.empty()) planned.push_back({'i', at, 2, hud[at % hud.size()]});
    }
    // Pressed where it lies before it can be taken, as a torch that lights in her hand, and held
    // there while the stage plays what the gesture before set off: once it can be, it is in hand.
    if (gesture.IsCarry() && !point.isThingFreeBefore && point.isThingFree &&
        gesture.after < gesture.first)
      planned.push_back({'r', at});
    // Let go by the gesture before and on its way home, as a bowl from the pond that passes the
    // pit as it fills, taken on its way and carried onto its target, which already feels it,
    // while the stage still plays what that gesture set off, and held there until that is over.
    if (gesture.IsCarry() && point.isThingSlidingBefore && point.isGoalReadyBefore &&
        gesture.after < gesture.first) {
      for (const double moment : kTakenOnItsWayAt) planned.push_back({'s', at, moment});
    }
    // The press of r, dragged off towards the target at once, as a torch that the player already
    // carries to the wall while it lights in her hand: once it can be taken, it comes after the
    // finger.
    if (gesture.IsCarry() && !point.isThingFreeBefore && point.isThingFree &&
        gesture.after < gesture.first)
      planned.push_back({'u', at});
    // Carried onto its target, which already feels it, while the stage still plays what the
    // gesture before set off, as a woman drinking from the mug that she was given: let go there at
    // once, or held there until the waits are over.
    if (gesture.IsCarry() && point.isThingFreeBefore && point.isGoalReadyBefore &&
        gesture.after < gesture.first) {
      planned.push_back({'m', at, 0});
      planned.push_back({'m', at, 1});
      // Kept there, taken again before the stage can take it, and let go on it once more or
      // carried back and let go where it was taken.
      planned.push_back({'o', at, 0});
      planned.push_back({'o', at, 1});
    }
    // The deciding carry held on over its target, as a bomb that blows up in hand as it comes.
    if (gesture.IsCarry() && point.isThingFree && at + 1 == gestures.size())
      planned.push_back({'v', at});
    // Something else taken as the deciding gesture ends, and held as its outcome plays out.
    if (at + 1 == gestures.size()) {
      const auto other = std::ranges::find_if(
          point.takeable, [&](const std::string& path) { return path != point.thing; });
      if (other != point.takeable.end()) {
        planned.push_back({'j', at, 0, *other});
        planned.push_back({'j', at, 1, *other});
      }
    }
    // A press begun on a button and let go on the gesture's thing, or the gesture's own press
    // taken over a button and back: both at the deciding gesture, and one of them in turn, over
    // one button in turn, at every other gesture on the way.
    if (!gesture.thing.empty() && (!gesture.IsCarry() || point.isThingFree) && !hud.empty()) {
      const bool isDeciding = at + 1 == gestures.size();
      for (const double moment : {0.0, 1.0}) {
        if (isDeciding || (at % 2 == 0 && static_cast<double>(at / 2 % 2) == moment))
          planned.push_back(
              {'k', at, moment, hud[(at + static_cast<size_t>(moment)) % hud.size()]});
      }
    }
    // A tap clicked twice, as a hand does.
    if (!gesture.IsCarry() && !gesture.thing.empty() && gesture.first == gesture.last)
      planned.push_back({'q', at});
    PlanForms(planned, at, gesture, point, hud, at + 1 == gestures.size());
    PlanPulledPresses(planned, at, gestures, survey);
    PlanPlayedOn(planned, at, point);
    PlanTargetMoved(planned, at, gesture, point);
    PlanButtonDetours(planned, at, gesture, point, at + 1 == gestures.size());
    PlanLookDetours(planned, at, gesture, point);
    // Turned or stretched part of the way, let go and taken again, as a man turned half way down
    // and then the rest.
    if (gesture.IsCarry() && point.turns) {
      for (const double moment : kTurnedPartWay) planned.push_back({'n', at, moment});
    }
    if (gesture.IsCarry() && point.isThingFree) {
      Detour detour{.letter = 'l', .gesture = at};
      detour.form = Detour::Form::OverAPopup;
      planned.push_back(detour);
    }
    // Held as the game loses the focus a moment, as another window or a call takes it: the press
    // or the carry, cut short, is let go nowhere.
    if (!gesture.thing.empty() && (!gesture.IsCarry() || point.isThingFree)) {
      Detour detour{.letter = 'p', .gesture = at};
      detour.form = Detour::Form::FocusLost;
      planned.push_back(detour);
    }
    // Over each button of the HUD just before the gesture that decides, and over one of them, in
    // turn, before each gesture on the way.
    if (!gesture.thing.empty() && (!gesture.IsCarry() || point.isThingFree) && !hud.empty()) {
      if (at + 1 == gestures.size()) {
        for (const std::string& button : hud)
          planned.push_back({'d', at, 0, button, !gesture.IsCarry()});
      } else {
        planned.push_back({'d', at, 0, hud[at % hud.size()], !gesture.IsCarry()});
      }
    }
  }
  for (Detour& detour : planned) {
    if (!detour.line) detour.bringer = Bringer(survey, detour.gesture);
  }
  return planned;
}

Resting RestingNow(const Ref<LevelStageBase>& stage) {
  Resting resting;
  for (const Ref<Dragger>& dragger : stage->GetAllInChildren<Dragger>()) {
    // What stays where the player lets it go has no home to come back to: let go elsewhere, it
    // has been moved, not let go in vain.
    const Ref<Object> object = dragger->GetObject();
    if (dragger->autoResetPositionOnRelease && IsDraggableNow(object))
      resting[object] = object->Position().XY();
  }
  return resting;
}

std::vector<std::string> SetDownSince(const Ref<LevelStageBase>& stage, const Resting& start,
                                      Resting& seen) {
  std::vector<std::string> found;
  for (const auto& [object, place] : RestingNow(stage)) {
    const auto began = start.find(object);
    if (began == start.end() || Distance(began->second, place) <= kSetDownDistance) continue;
    const auto last = seen.find(object);
    if (last != seen.end() && Distance(last->second, place) <= kSetDownDistance) continue;
    seen[object] = place;
    found.push_back(PathFrom(stage, object));
  }
  return found;
}

RestingPlace RestingPlaceOf(const Ref<Object>& thing) {
  if (!thing) return {};
  const Ref<Object> holder = thing->Parent();
  const std::optional<Vec3> end = PlaceAtTweensEnd(thing);
  return {end ? end->XY() : thing->Position().XY(), holder,
          holder ? holder->Position().XY() : Vec2()};
}

Ref<Object> Named(const std::string& name) {
  if (name.empty()) return {};
  try {
    return Target(name).Find();
  } catch (const Failure&) {
    return {};
  }
}

bool IsReadyToFeel(const Ref<Object>& object) {
  if (!object || !object->IsActiveInHierarchy()) return false;
  if (const Ref<TriggerEmitter> trigger = object->Get<TriggerEmitter>();
      trigger && (!trigger->IsEnabled() || !trigger->IsActive()))
    return false;
  return std::ranges::any_of(
      object->GetAllInChildren<Collider>(),
      [](const Ref<Collider>& collider) { return collider->IsActiveAndEnabled(); });
}

namespace {

// Whether a tool of it or of what it is a part of, switched on, is a T.
template <class T>
bool HasToolOn(const Ref<Object>& object) {
  if (!object || !object->IsActiveInHierarchy()) return false;
  for (Ref<Object> part = object; part && !part->Get<LevelStageBase>(); part = part->Parent()) {
    if (std::ranges::any_of(part->GetAll<T>(), [](const Ref<T>& tool) {
          return tool->IsEnabled() && tool->IsActive();
        }))
      return true;
  }
  return false;
}

}  // namespace

bool TakesInputNow(const Ref<Object>& object) { return HasToolOn<ToolBase>(object); }

bool FollowsTheFinger(const Ref<Object>& object) {
  return HasToolOn<Swiper>(object) || TurnsOrStretches(object);
}

bool TurnsOrStretches(const Ref<Object>& object) {
  return HasToolOn<Rotator>(object) || HasToolOn<SpriteResizer>(object);
}

bool IsHeardAtThePress(const Ref<Object>& object) {
  if (!object) return false;
  if (const Ref<Toucher> toucher = object->Get<Toucher>())
    return toucher->onPress.HasListeners() && !toucher->onRelease.HasListeners();
  if (const Ref<ToucherMultiTouch> toucher = object->Get<ToucherMultiTouch>())
    return toucher->onPress.HasListeners() && !toucher->onRelease.HasListeners();
  return false;
}

Ref<Object> MoverOf(const Ref<Object>& object) {
  if (!object) return {};
  const Ref<Dragger> dragger = object->GetInParent<Dragger>();
  return dragger ? dragger->GetObject() : Ref<Object>();
}

Vec2 PlaceOf(const Ref<Object>& object) {
  std::optional<Box> area;
  for (const Ref<Collider>& collider : object->GetAllInChildren<Collider>(Inactive::Include)) {
    const Box box = collider->Bounds();
    if (!box.IsEmpty()) area = area ? area->Including(box) : box;
  }
  return area ? area->Center() : object->Position().XY();
}

double SlideSeconds(const Ref<Object>& object) {
  const Ref<Dragger> dragger = object ? object->Get<Dragger>() : Ref<Dragger>();
  return dragger && dragger->autoResetPositionOnRelease ? dragger->autoResetDuration : 0;
}

std::optional<Box> BodyOf(const Ref<Object>& thing) {
  if (!thing) return {};
  std::optional<Box> body;
  for (const Ref<Collider>& collider : thing->GetAllInChildren<Collider>()) {
    if (!collider->IsActiveAndEnabled()) continue;
    body = body ? body->Including(collider->Bounds()) : collider->Bounds();
  }
  return body;
}

namespace {

Box Moved(const Box& box, Vec2 by) { return {box.min + by, box.max + by}; }

// What it overlaps of the stage, but scenery, with a margin for what swells and shrinks, as a
// worm that wriggles.
std::vector<Ref<Collider>> Overlapped(const Ref<Object>& thing, const Box& body) {
  constexpr float kMargin = 0.15f;
  std::vector<Ref<Collider>> found;
  for (const Ref<Collider>& collider :
       Physics::OverlapBox(body.Grown(kMargin), Physics::kAllLayers)) {
    if (!collider->GetObject()->IsInside(thing) && !IsScenery(collider->Bounds()))
      found.push_back(collider);
  }
  return found;
}

// Over nothing of the stage but scenery.
bool IsOverNothing(const Ref<Object>& thing, const Box& body) {
  return Overlapped(thing, body).empty();
}

// And over nothing on its way there, as the hand carries it from point to point, but what it lay
// on: what it passes may take it, as a girl who is handed books, or a brew its ingredients. With
// `onto`, it may meet that, and ends over it.
bool IsWayClear(const Ref<Object>& thing, const Box& body, const std::vector<Vec2>& way,
                const Ref<Object>& onto = {}) {
  constexpr int kSteps = 8;
  const std::vector<Ref<Collider>> under = Overlapped(thing, body);
  const auto isAllowed = [&](const Ref<Collider>& met) {
    return std::ranges::find(under, met) != under.end() ||
           (onto && met->GetObject()->IsInside(onto));
  };
  Vec2 from;
  for (const Vec2 to : way) {
    for (int step = 1; step <= kSteps; ++step) {
      const float share = static_cast<float>(step) / kSteps;
      for (const Ref<Collider>& met : Overlapped(thing, Moved(body, from + (to - from) * share))) {
        if (!isAllowed(met)) return false;
      }
    }
    from = to;
  }
  if (!onto) return IsOverNothing(thing, Moved(body, from));
  return std::ranges::any_of(Overlapped(thing, Moved(body, from)), [&](const Ref<Collider>& met) {
    return met->GetObject()->IsInside(onto);
  });
}

}  // namespace

std::vector<Ref<Collider>> MetOnTheWay(const Ref<Object>& thing, Vec2 to) {
  constexpr int kSteps = 8;
  const std::optional<Box> body = BodyOf(thing);
  if (!body) return {};
  std::vector<Ref<Collider>> met;
  const Vec2 way = to - body->Center();
  for (int step = 1; step <= kSteps; ++step) {
    const float share = static_cast<float>(step) / kSteps;
    for (const Ref<Collider>& each : Overlapped(thing, Moved(*body, way * share))) {
      if (std::ranges::find(met, each) == met.end()) met.push_back(each);
    }
  }
  return met;
}

std::vector<Vec2> VainWay(const Ref<Object>& thing, Vec2 grip, const Box& card,
                          const Ref<Object>& away, bool beyond) {
  const std::optional<Box> body = BodyOf(thing);
  if (!body) return {};
  const Box within = card.Grown(-kWithinCard);
  // Let go over what the screen shows above the card, as the phone button of the mouse controls
  // in its corner, the drag would be given up: it would go back to where it was taken.
  const auto handFits = [&](const std::vector<Vec2>& way) {
    return std::ranges::all_of(way, [&](Vec2 by) { return within.Contains(grip + by); }) &&
           (way.empty() || PickUi(Camera::Main()->WorldToScreen(grip + way.back())).empty());
  };
  const auto inHand = [&](std::vector<Vec2> way) {
    for (Vec2& by : way) by += grip;
    return way;
  };
  if (beyond && away) {
    // Round the target to beyond it, so that only the slide home passes over it.
    const Vec2 way = PlaceOf(away) - body->Center();
    const std::optional<Box> target = BodyOf(away);
    const float clear = (target ? target->Size().Length() : 0) / 2 + body->Size().Length() / 2;
    const Vec2 side = way.LengthSquared() > 0 ? Vec2(-way.y, way.x) / way.Length() : Vec2(1, 0);
    for (const float share : kBeyondShares) {
      const Box there = Moved(*body, way * share);
      if (!within.Contains(there.min) || !within.Contains(there.max)) continue;
      for (const float turn : {1.f, -1.f}) {
        const Vec2 aside = side * clear * turn;
        const std::vector<Vec2> round = {aside, way * share + aside, way * share};
        if (handFits(round) && IsWayClear(thing, *body, round)) return inHand(round);
      }
    }
    return {};
  }
  // First straight away from what it is meant for, then round from there.
  const Vec2 from = away ? PlaceOf(away) : card.Center();
  const Vec2 gap = body->Center() - from;
  const float first = gap.LengthSquared() > 0 ? std::atan2(gap.y, gap.x) : 0;
  for (const float distance : kVainDistances) {
    for (int turn = 0; turn < 8; ++turn) {
      const float angle = first + static_cast<float>((turn + 1) / 2 * (turn % 2 ? 1 : -1)) *
                                      std::numbers::pi_v<float> / 4;
      const Vec2 by = Vec2(std::cos(angle), std::sin(angle)) * distance;
      const Box there = Moved(*body, by);
      const bool fits = within.Contains(there.min) && within.Contains(there.max);
      if ((fits || within.Contains(there.Center())) && handFits({by}) &&
          IsWayClear(thing, *body, {by}))
        return inHand({by});
    }
  }
  return {};
}

std::vector<Vec2> ClearWayTo(const Ref<Object>& thing, Vec2 grip, Vec2 to) {
  const Ref<Dragger> dragger = thing ? thing->Get<Dragger>() : Ref<Dragger>();
  const std::optional<Box> body = thing ? BodyOf(thing) : std::nullopt;
  if (!dragger || !body) return {};
  // Where the thing goes as the hand moves to `hand`: held on the card, along the ways that it
  // moves and within its bounds, with most of its body on the card, as the drag keeps it.
  const auto by = [&](Vec2 hand) {
    Vec2 move = StageCard::Hold(*dragger, hand) - grip;
    if (!dragger->isHorizontal) move.x = 0;
    if (!dragger->isVertical) move.y = 0;
    if (dragger->isBoundDrag && dragger->dragBoundsCollider) {
      const Vec2 pivot = thing->Position().XY();
      move = dragger->dragBoundsCollider->Bounds().ClosestPoint(pivot + move) - pivot;
    }
    return move + StageCard::BodyShift(*dragger, Moved(*body, move));
  };
  for (const std::vector<Vec2>& way :
       std::vector<std::vector<Vec2>>{{to}, {Vec2(grip.x, to.y), to}, {Vec2(to.x, grip.y), to}}) {
    std::vector<Vec2> moves;
    for (const Vec2 hand : way) moves.push_back(by(hand));
    if (IsWayClear(thing, *body, moves)) return way;
  }
  return {};
}

bool IsWayOnto(const Ref<Object>& thing, Vec2 by, const Ref<Object>& onto) {
  const std::optional<Box> body = thing ? BodyOf(thing) : std::nullopt;
  return body && onto && IsWayClear(thing, *body, {by}, onto);
}

bool IsOnlyOver(const Ref<Object>& thing, Vec2 by, const Ref<Object>& onto) {
  const std::optional<Box> body = thing ? BodyOf(thing) : std::nullopt;
  if (!body) return false;
  const std::vector<Ref<Collider>> under = Overlapped(thing, *body);
  return std::ranges::all_of(Overlapped(thing, Moved(*body, by)), [&](const Ref<Collider>& met) {
    return std::ranges::find(under, met) != under.end() ||
           (onto && met->GetObject()->IsInside(onto));
  });
}

std::vector<std::string> HudButtons() {
  std::vector<std::string> shown;
  for (const std::string_view name : kHudButtons) {
    const Ref<Object> object = Named(std::string(name));
    const Ref<Button> button = object ? object->Get<Button>() : Ref<Button>();
    if (button && object->IsActiveInHierarchy() && button->IsInteractable())
      shown.emplace_back(name);
  }
  return shown;
}

std::vector<std::string> LeftPressed(const Ref<LevelStageBase>& stage) {
  std::vector<std::string> pressed;
  if (stage) {
    for (const Ref<Dragger>& dragger : stage->GetAllInChildren<Dragger>()) {
      if (dragger->IsDragging()) pressed.push_back(PathFrom(stage, dragger->GetObject()));
    }
    for (const Ref<Toucher>& toucher : stage->GetAllInChildren<Toucher>()) {
      if (toucher->IsPressing()) pressed.push_back(PathFrom(stage, toucher->GetObject()));
    }
    for (const Ref<ToucherMultiTouch>& toucher : stage->GetAllInChildren<ToucherMultiTouch>()) {
      if (toucher->IsPressing()) pressed.push_back(PathFrom(stage, toucher->GetObject()));
    }
  }
  for (const Ref<Button>& button : FindAllComponents<Button>()) {
    if (button->IsPressed()) pressed.push_back(button->GetObject()->Name());
  }
  return pressed;
}

std::vector<std::string> LeftPressedOnceLetGo(Player& player) {
  player.WaitUntil([] { return LeftPressed(RunningStage()).empty(); }, kLetGoSeconds);
  return LeftPressed(RunningStage());
}

}  // namespace pondero::play
