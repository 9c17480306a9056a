#include "tools/play/played_on.h"

#include <fmt/format.h>

#include "engine/base/time.h"
#include "engine/tween/tween.h"
#include "game/level/stage/level_stage_base.h"
#include "game/level/tools/dragger.h"
#include "tools/play/scopes.h"
#include "tools/play/stage_things.h"

namespace pondero::play {
namespace {

// Further from its home, the stage has brought it somewhere.
constexpr float kBroughtFar = 0.1f;
// Seen so long at least, it can be taken there; and once a stage at most.
constexpr int64_t kLeastFrames = 6;
constexpr size_t kMost = 2;

Vec2 HomeInWorld(const Dragger& dragger) {
  const Vec3 home = dragger.InitialPosition();
  const Ref<Object> parent = dragger.Parent();
  return (dragger.autoResetSpace == Dragger::Space::Local && parent ? parent->ToWorld(home) : home)
      .XY();
}

}  // namespace

void PlayedOnWatch::Look(const Ref<LevelStageBase>& stage, size_t line, int64_t frames) {
  if (!stage || IsInputBlocked()) return;
  for (const Ref<Dragger>& dragger : stage->GetAllInChildren<Dragger>()) {
    const Ref<Object> object = dragger->GetObject();
    if (!dragger->autoResetPositionOnRelease || !IsDraggableNow(object) ||
        TweenTimeLeft(object) <= 0 ||
        Distance(object->Position().XY(), HomeInWorld(*dragger)) <= kBroughtFar)
      continue;
    const auto seen = _seen.find(object);
    if (seen == _seen.end()) {
      _seen[object] = {line, frames, frames};
    } else if (seen->second.line == line && seen->second.last + 1 >= frames) {
      seen->second.last = frames;
    }
  }
}

std::vector<SolutionSurvey::Point::PlayedOn> PlayedOnWatch::Take(const Ref<LevelStageBase>& stage) {
  std::vector<SolutionSurvey::Point::PlayedOn> found;
  for (const auto& [object, seen] : _seen) {
    if (!object || !object->IsActiveInHierarchy() || seen.last - seen.first < kLeastFrames ||
        found.size() >= kMost)
      continue;
    const int64_t frame = (seen.first + seen.last) / 2;
    // Where it rests untouched: where what carries it now, as its slide home, leaves it.
    const Vec2 rests = PlaceAtTweensEnd(object).value_or(object->Position()).XY();
    found.push_back(
        {PathFrom(stage, object), seen.line, static_cast<double>(frame) * Time::kFrameStep, rests});
  }
  _seen.clear();
  return found;
}

void PlanPlayedOn(std::vector<Detour>& planned, size_t at, const SolutionSurvey::Point& point) {
  for (const SolutionSurvey::Point::PlayedOn& played : point.playedOn) {
    for (const bool through : {false, true}) {
      Detour detour{.letter = 'T', .gesture = at, .moment = played.seconds, .other = played.path};
      detour.line = played.line;
      detour.restsAt = played.restsAt;
      detour.isHeldThrough = through;
      planned.push_back(detour);
    }
  }
}

std::string DescribePlayedOn(const Detour& detour, const SolutionGesture&) {
  return fmt::format(
      "detour T: {} taken as the stage's tweens carry it or play on it away from its home, held "
      "{} and let go there, before gesture {}",
      detour.other, detour.isHeldThrough ? "through the stage's waits" : "a moment",
      detour.gesture + 1);
}

}  // namespace pondero::play
