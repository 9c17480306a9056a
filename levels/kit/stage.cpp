/*
 * Turns trigger and drag events into the filtered listeners that stages use, and keeps the tweens
 * and routines that must end with the stage. The Register calls fill two caches, which
 * deactivation empties together. The turning of a held thing goes through the tween cache as well,
 * so leaving the stage stops it midway.
 */
#include "levels/kit/stage.h"

namespace pondero {

Subscription Stage::OnEnterIf(const Ref<TriggerEmitter>& target, std::string_view tag, bool dragged,
                              ContactListener listener) {
  // The tag is copied into the listener, since the view may point to text that is gone when the
  // contact comes.
  return On(target->onTriggerEnter2D, [=, tag = std::string(tag)](const Ref<Collider>& other) {
    if (!other || !other->HasTag(tag) || (dragged && !IsDragged(other))) return;
    listener(other);
  });
}

Subscription Stage::OnEnterIf(const Ref<TriggerEmitter>& target, std::string_view tag, bool dragged,
                              std::function<void()> listener) {
  return OnEnterIf(target, tag, dragged, [=](const Ref<Collider>&) { listener(); });
}

void Stage::CarriedLook(const Ref<Dragger>& dragger, std::function<void()> taken,
                        std::function<void()> home) {
  OnThroughOutcome(dragger->onDragStarted, std::move(taken));
  OnThroughOutcome(dragger->onPositionReset, std::move(home));
}

// Degrees within which a thing lies as it lay.
constexpr float kTurnedWithin = 0.5f;

void Stage::TurnWhileHeld(const Ref<Dragger>& dragger, Vec3 held, float seconds) {
  // One tween shared by the three listeners, so that each new turn ends the one before and two
  // never pull at the angles.
  const auto turn = std::make_shared<Tween>();
  const auto turnTo = [this, dragger, turn, seconds](Vec3 angles) {
    turn->Kill();
    *turn = RegisterTween(LocalRotate(dragger, angles, seconds));
  };
  OnThroughOutcome(dragger->onDragStarted, [turnTo, held] { turnTo(held); });
  // Read once, at this call, so the thing must lie at rest by then.
  const Vec3 lay = dragger->LocalAngles();
  OnThroughOutcome(dragger->onDragEnded, [dragger, turnTo, lay] {
    if (dragger->IsSlidingHome()) turnTo(lay);
  });
  // Sent home otherwise, as by the stage once it has switched the thing off in hand, it lies
  // there as it lay too.
  OnThroughOutcome(dragger->onPositionReset, [dragger, turnTo, lay] {
    const Vec3 now = dragger->LocalAngles();
    // The three axes add up: 0.2 off on each makes 0.6 and turns it back, 0.4 on one alone does
    // not.
    const float off = std::abs(DeltaAngle(now.x, lay.x)) + std::abs(DeltaAngle(now.y, lay.y)) +
                      std::abs(DeltaAngle(now.z, lay.z));
    if (off > kTurnedWithin) turnTo(lay);
  });
}

Tween Stage::RegisterTween(Tween tween) {
  if (tween.IsActive()) _tweenCache.push_back(tween);
  return tween;
}

RoutineHandle Stage::RegisterRoutine(RoutineHandle routine) {
  if (routine.IsRunning()) _routineCache.push_back(routine);
  return routine;
}

void Stage::KillCachedTweens() {
  // The cache is emptied before the loop, so a tween registered during a kill cannot upset the
  // iteration.
  for (const Tween& tween : std::exchange(_tweenCache, {})) tween.Kill();
}

void Stage::StopCachedRoutines() {
  for (const RoutineHandle& routine : std::exchange(_routineCache, {})) routine.Stop();
}

void Stage::OnDeactivate() {
  KillCachedTweens();
  StopCachedRoutines();
}

}  // namespace pondero
