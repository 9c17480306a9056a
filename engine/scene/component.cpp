#include "engine/scene/component.h"

#include "engine/scene/world.h"

namespace engine {
namespace {

Routine AfterWait(Task<> wait, std::function<void()> action) {
  co_await wait;
  if (action) action();
}

}  // namespace

void Component::SetEnabled(bool enabled) {
  if (std::exchange(_enabled, enabled) == enabled) return;
  World::ShapeChanged();
  if (_type) World::Get().Refresh(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) { return Launch(std::move(routine), {}); }

RoutineHandle Component::StartRoutine(std::function<Routine()> lambda) {
  const auto kept = std::make_shared<std::function<Routine()>>(std::move(lambda));
  return Launch((*kept)(), kept);
}

RoutineHandle Component::Launch(Routine routine, std::shared_ptr<const void> kept) {
  if (!IsActiveInHierarchy() || _dying) {
    Log::Warning("A routine was not started, because {} is hidden.", Path());
    return {};
  }
  std::erase_if(_routines, [](const RoutineHandle& handle) { return !handle.IsRunning(); });
  const RoutineHandle handle = _routines.emplace_back(routine.Prepare(std::move(kept)));
  routine.Begin();
  return handle;
}

void Component::StopAllRoutines() {
  for (const RoutineHandle& handle : std::exchange(_routines, {})) handle.Stop();
}

RoutineHandle Component::WaitAndDo(float seconds, std::function<void()> action) {
  return StartRoutine(AfterWait(Delay(seconds), std::move(action)));
}

RoutineHandle Component::WaitAndDoRealtime(float seconds, std::function<void()> action) {
  return StartRoutine(AfterWait(DelayRealtime(seconds), std::move(action)));
}

RoutineHandle Component::WaitAndDoEndOfFrame(std::function<void()> action) {
  return StartRoutine(AfterWait(EndOfFrame(), std::move(action)));
}

CancellationToken Component::DestroyToken() {
  if (!_destroyed) _destroyed.emplace();
  if (!IsAlive()) _destroyed->Cancel();
  return _destroyed->Token();
}

}  // namespace engine
