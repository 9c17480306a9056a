#include "tools/play/played_on.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/base/time.h"
#include "engine/tween/tween.h"
#include "game/level/stage/level_stage_base.h"
#include "game/level/tools/dragger.h"
#include "tools/play/scopes.h"
#include "tools/play/script_text.h"
#include "tools/play/stage_things.h"

namespace pondero::play {
namespace {

// Further from its home, the stage has brought it somewhere.
constexpr float kBroughtFar = 0.1f;
// Turned further as it is carried, the stage turns it too (degrees).
constexpr float kTurnedFar = 2;
// Moved so far by the stage once let go, it was sent on: further than the finger's last slip.
constexpr float kSentFar = 0.25f;
// Resting turned further from how it rests untouched, it is turned otherwise (degrees).
constexpr float kTurnedOff = 1;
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
    if (!IsDraggableNow(object) || TweenTimeLeft(object) <= 0 ||
        Distance(object->Position().XY(), HomeInWorld(*dragger)) <= kBroughtFar)
      continue;
    const auto seen = _seen.find(object);
    if (seen == _seen.end()) {
      _seen[object] = {line, frames, frames, object->Angles().z};
    } else if (seen->second.line == line && seen->second.last + 1 >= frames) {
      seen->second.last = frames;
    }
    if (seen == _seen.end()) continue;
    const float turn = std::remainder(object->Angles().z - seen->second.angle, 360.f);
    if (std::abs(turn) > kTurnedFar) seen->second.isTurned = true;
  }
}

std::vector<SolutionSurvey::Point::PlayedOn> PlayedOnWatch::Take(const Ref<LevelStageBase>& stage) {
  std::vector<SolutionSurvey::Point::PlayedOn> found;
  // Those with a home of their own come first.
  std::vector<std::pair<Ref<Object>, Seen>> seenInOrder(_seen.begin(), _seen.end());
  std::ranges::stable_partition(seenInOrder, [](const std::pair<Ref<Object>, Seen>& entry) {
    const Ref<Dragger> dragger = entry.first ? entry.first->Get<Dragger>() : Ref<Dragger>();
    return dragger && dragger->autoResetPositionOnRelease;
  });
  for (const auto& [object, seen] : seenInOrder) {
    if (!object || !object->IsActiveInHierarchy() || seen.last - seen.first < kLeastFrames ||
        found.size() >= kMost)
      continue;
    const int64_t frame = (seen.first + seen.last) / 2;
    // Where it rests untouched: where what carries it now, as its slide home, leaves it.
    const Vec2 rests = PlaceAtTweensEnd(object).value_or(object->Position()).XY();
    // How it lies untouched, if the stage turned it on its way: once that is over.
    std::optional<float> turned;
    if (seen.isTurned && !IsTweening(object)) turned = object->Angles().z;
    found.push_back({PathFrom(stage, object), seen.line,
                     static_cast<double>(frame) * Time::kFrameStep, rests, turned});
  }
  _seen.clear();
  return found;
}

PlayedOnLetGo NoteLetGo(const Ref<Object>& object) {
  if (!object) return {};
  return {object->Position().XY(), IsTweening(object)};
}

bool IsSentOnOnceLetGo(const Ref<Object>& object, const PlayedOnLetGo& letGo) {
  const Ref<Dragger> dragger = object ? object->Get<Dragger>() : Ref<Dragger>();
  if (dragger && dragger->autoResetPositionOnRelease) return true;
  // One that the stage keeps moving, as a rock floating by for good, rests nowhere; one that
  // only comes up with the finger has been left where it was let go.
  return object && letGo.isSentOn && !IsTweening(object) &&
         Distance(object->Position().XY(), letGo.at) > kSentFar;
}

std::optional<PlayedOnAmiss> TurnAmiss(const Detour& detour, const Ref<Object>& object) {
  if (!detour.restsTurned || !object) return std::nullopt;
  const float turned = object->Angles().z;
  if (std::abs(std::remainder(turned - *detour.restsTurned, 360.f)) <= kTurnedOff)
    return std::nullopt;
  return PlayedOnAmiss{
      fmt::format("expect turned {} {:.1f}", Quoted(detour.other), *detour.restsTurned),
      fmt::format("{}, taken as the stage's tweens turned it, rests turned {:.1f} degrees, not as "
                  "it rests untouched, {:.1f}",
                  detour.other, turned, *detour.restsTurned)};
}

void PlanPlayedOn(std::vector<Detour>& planned, size_t at, const SolutionSurvey::Point& point) {
  for (const SolutionSurvey::Point::PlayedOn& played : point.playedOn) {
    for (const bool through : {false, true}) {
      Detour detour{.letter = 'T', .gesture = at, .moment = played.seconds, .other = played.path};
      detour.line = played.line;
      detour.restsAt = played.restsAt;
      detour.restsTurned = played.turned;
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
