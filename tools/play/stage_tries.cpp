#include "tools/play/stage_tries.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

namespace pondero::play {
namespace {

constexpr float kSwipeLength = 2;
// The most that a nudge moves a thing.
constexpr float kNudgeLength = 0.3f;
// A little within the screen's edge, where a press still lands.
constexpr float kScreenMargin = 0.02f;
// How far past the card's edge a thing may be let go.
constexpr float kBeyondCard = 1.5f;
// For the slide home and the routines that a try sets off.
constexpr double kSettleSeconds = 2;
constexpr double kShiftBeyondSeconds = 2;
// Longer than the clocks that stages run; one try in so many.
constexpr double kAwaySeconds = 12;
constexpr int kAwayEvery = 20;
constexpr double kAngles[] = {0,   0.5,   359.5, 360, 90,    89.5, 90.5,
                              180, 179.5, 180.5, 270, 269.5, 270.5};

class Maker {
 public:
  Maker(const StageView& view, std::mt19937& random) : _view(view), _random(random) {}

  float Uniform(float from, float to) { return std::uniform_real_distribution(from, to)(_random); }
  int Below(int count) { return std::uniform_int_distribution(0, count - 1)(_random); }
  bool OneIn(int chances) { return Below(chances) == 0; }

  template <class Item>
  const Item& Pick(const std::vector<Item>& items) {
    return items[static_cast<size_t>(Below(static_cast<int>(items.size())))];
  }

  std::vector<const StageThing*> Things(bool (*keep)(const StageThing&)) const {
    std::vector<const StageThing*> kept;
    for (const StageThing& thing : _view.things) {
      if (keep(thing)) kept.push_back(&thing);
    }
    return kept;
  }

  Vec2 OnScreen(Vec2 point) const { return _view.screen.Grown(-kScreenMargin).ClosestPoint(point); }

  // Anywhere on the card, on one of its edges or corners, or beyond it.
  Vec2 PlaceOnOrNearCard() {
    const Box& card = _view.card;
    switch (Below(3)) {
      case 0:
        return {Uniform(card.min.x, card.max.x), Uniform(card.min.y, card.max.y)};
      case 1: {
        const Vec2 point{Uniform(card.min.x, card.max.x), Uniform(card.min.y, card.max.y)};
        return OneIn(2) ? Vec2(OneIn(2) ? card.min.x : card.max.x, point.y)
                        : Vec2(point.x, OneIn(2) ? card.min.y : card.max.y);
      }
      default: {
        const Box beyond = card.Grown(kBeyondCard);
        const Vec2 point{Uniform(beyond.min.x, beyond.max.x), Uniform(beyond.min.y, beyond.max.y)};
        return OnScreen(card.Contains(point) ? Vec2(point.x, OneIn(2) ? beyond.min.y : beyond.max.y)
                                             : point);
      }
    }
  }

  // Over something else of the stage, a goal above all, or somewhere on or about the card.
  Vec2 Place(const StageThing& carried) {
    const auto goals = Things([](const StageThing& thing) { return thing.isGoal; });
    if (!goals.empty() && OneIn(2)) return Pick(goals)->middle;
    if (OneIn(3) && _view.things.size() > 1) {
      const StageThing& other = Pick(_view.things);
      if (&other != &carried) return other.middle;
    }
    return PlaceOnOrNearCard();
  }

  const StageThing* Draggable() {
    const auto draggables = Things([](const StageThing& thing) { return thing.isDraggable; });
    return draggables.empty() ? nullptr : Pick(draggables);
  }

  // One that begins beyond the card, as a word of the question, which the drag brings onto it.
  const StageThing* DraggableBeyondCard() {
    std::vector<const StageThing*> beyond;
    for (const StageThing& thing : _view.things) {
      if (thing.isDraggable && !_view.card.Contains(thing.middle)) beyond.push_back(&thing);
    }
    return beyond.empty() ? nullptr : Pick(beyond);
  }

 private:
  const StageView& _view;
  std::mt19937& _random;
};

std::string At(Vec2 point) { return fmt::format("{:.3f},{:.3f}", point.x, point.y); }

std::string Seconds(double seconds) { return fmt::format("{:.2f}", seconds); }

// Carried round by way of a place or two, and let go at another.
StageTry Carry(Maker& maker, const StageThing& thing) {
  StageTry made{"carry", {"press " + At(thing.middle)}, thing.path};
  for (int ways = maker.Below(3); ways > 0; --ways)
    made.lines.push_back(fmt::format("move {} 0.3", At(maker.Place(thing))));
  made.lines.push_back(fmt::format("move {} 0.3", At(maker.Place(thing))));
  made.lines.insert(made.lines.end(), {"release", "wait " + Seconds(kSettleSeconds)});
  return made;
}

// Let go, and taken again while it slides home, or while something that a tap set off plays.
StageTry Catch(Maker& maker, const StageThing& thing, const StageView& view) {
  StageTry made{"catch", {}, thing.path};
  if (maker.OneIn(2) || view.things.size() < 2) {
    made.lines = {"press " + At(thing.middle), fmt::format("move {} 0.3", At(maker.Place(thing))),
                  "release"};
  } else {
    made.lines = {"tap " + At(maker.Pick(view.things).middle)};
  }
  made.lines.push_back("wait " + Seconds(maker.Uniform(0, 0.45f)));
  made.lines.insert(
      made.lines.end(),
      {"press \"" + thing.path + "\"", fmt::format("move {} 0.3", At(maker.Place(thing))),
       "wait " + Seconds(maker.Uniform(0, 1)), "release", "wait " + Seconds(kSettleSeconds)});
  return made;
}

// At its middle, or near an edge of what it is drawn over.
StageTry Tap(Maker& maker, const StageView& view) {
  const StageThing& thing = maker.Pick(view.things);
  const Vec2 nudge{maker.Uniform(-0.3f, 0.3f), maker.Uniform(-0.3f, 0.3f)};
  const Vec2 point = maker.OneIn(2) ? thing.middle : maker.OnScreen(thing.middle + nudge);
  return {"tap", {"tap " + At(point), "wait " + Seconds(kSettleSeconds)}};
}

// Exactly along an axis, or just off it.
StageTry Swipe(Maker& maker, const StageView& view) {
  const StageThing& thing = maker.Pick(view.things);
  const double degrees = kAngles[maker.Below(std::size(kAngles))];
  const double radians = degrees * std::numbers::pi / 180;
  const Vec2 way{static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians))};
  return {fmt::format("swipe at {}", degrees),
          {"press " + At(thing.middle),
           fmt::format("move {} 0.15", At(maker.OnScreen(thing.middle + way * kSwipeLength))),
           "release", "wait " + Seconds(kSettleSeconds)}};
}

// Barely moved and let go: it decides no more than a tap on it does.
StageTry Nudge(Maker& maker, const StageThing& thing) {
  const float radians = maker.Uniform(0, 2 * std::numbers::pi_v<float>);
  const Vec2 way = Vec2(std::cos(radians), std::sin(radians)) * maker.Uniform(0.1f, kNudgeLength);
  StageTry made{"nudge",
                {"press " + At(thing.middle),
                 fmt::format("move {} 0.1", At(maker.OnScreen(thing.middle + way))), "release",
                 "wait " + Seconds(kSettleSeconds)},
                thing.path};
  made.plainer = {"tap " + At(thing.middle), "wait " + Seconds(kSettleSeconds)};
  return made;
}

// The stage's own solution, its deciding gesture early or late.
StageTry Shift(Maker& maker, const StageSolution& solution, int index) {
  // Even steps from no wait to well past the script's own, so that a few tries span them all.
  constexpr int kSteps = 9;
  const double latest = solution.DecidingDelay() + kShiftBeyondSeconds;
  const double seconds =
      std::round((index / 5 % kSteps + maker.Uniform(0, 1)) * latest / kSteps * 100) / 100;
  StageTry made{fmt::format("deciding gesture after {:.2f} s", seconds), {}};
  Script lines = solution.Shifted(seconds);
  lines.pop_back();  // its report, which may now be another
  for (const Line& line : lines) made.lines.push_back(Text(line));
  made.lines.push_back("wait " + Seconds(kSettleSeconds));
  return made;
}

// Leaves the game for a while and comes back: at the stage's start, or with its solution played up
// to the waits before the deciding gesture.
StageTry Away(const StageSolution& solution, bool midway) {
  StageTry made{midway ? "away before the deciding gesture" : "away", {}};
  if (midway) {
    size_t end = solution.deciding;
    while (end > 0 && solution.lines[end - 1].words.size() == 2 &&
           solution.lines[end - 1].words[0] == "wait")
      --end;
    for (size_t at = 0; at < end; ++at) made.lines.push_back(Text(solution.lines[at]));
  }
  made.lines.insert(made.lines.end(), {"focus off", "wait " + Seconds(kAwaySeconds), "focus on",
                                       "wait " + Seconds(kSettleSeconds)});
  return made;
}

}  // namespace

StageTry MakeStageTry(const StageView& view, const StageSolution& solution, int index,
                      std::mt19937& random) {
  Maker maker(view, random);
  const StageThing* draggable = maker.Draggable();
  const int kind = index % 5;
  if (index % kAwayEvery == 6) return Away(solution, index % (2 * kAwayEvery) != 6);
  if (kind == 4 || view.things.empty()) return Shift(maker, solution, index);
  if (draggable && kind < 2) return Carry(maker, *draggable);
  if (draggable && kind == 2) return Catch(maker, *draggable, view);
  if (const StageThing* beyond = maker.DraggableBeyondCard(); beyond && maker.OneIn(2))
    return Nudge(maker, *beyond);
  return maker.OneIn(2) ? Tap(maker, view) : Swipe(maker, view);
}

}  // namespace pondero::play
