#include "levels/kit/stage.h"

namespace pondero {

Subscription Stage::OnEnterIf(const Ref<TriggerEmitter>& target, std::string_view tag, bool dragged,
                              ContactListener listener) {
  return On(target->onTriggerEnter2D, [=, tag = std::string(tag)](const Ref<Collider>& other) {
    if (!other || !other->HasTag(tag) || (dragged && !IsDragged(other))) return;
    listener(other);
  });
}

Subscription Stage::OnEnterIf(const Ref<TriggerEmitter>& target, std::string_view tag, bool dragged,
                              std::function<void()> listener) {
  return OnEnterIf(target, tag, dragged, [=](const Ref<Collider>&) { listener(); });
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
