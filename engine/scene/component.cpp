/*
 * Runs a component's routines and its own switch. Each way to start a routine ends in Launch,
 * which lists the handle so that the stop methods can find it. The list and the destroy token live
 * in a record made on first use, so the stop methods have nothing to do while it is null.
 */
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
  // A lambda's coroutine reads its captures from the lambda object, not from its own frame, so the
  // object is kept on the heap and handed over with the routine.
  const auto kept = std::make_shared<std::function<Routine()>>(std::move(lambda));
  return Launch((*kept)(), kept);
}

RoutineHandle Component::Launch(Routine routine, std::shared_ptr<const void> kept) {
  if (!IsActiveInHierarchy() || _dying) {
    Log::Warning("A routine was not started, because {} is hidden.", Path());
    return {};
  }
  auto& routines = GetRare().routines;
  std::erase_if(routines, [](const RoutineHandle& handle) { return !handle.IsRunning(); });
  // Listed before it begins, since its first stretch may already stop or start routines here. The
  // handle is a copy, because the list may have changed by the time Begin returns.
  const RoutineHandle handle = routines.emplace_back(routine.Prepare(std::move(kept)));
  routine.Begin();
  return handle;
}

void Component::StopAllRoutines() {
  if (!_rare) return;
  // The list is emptied first, so that whatever a stop sets off cannot change the list being
  // walked.
  for (const RoutineHandle& handle : std::exchange(_rare->routines, {})) handle.Stop();
}

void Component::StopOtherRoutines() {
  if (!_rare) return;
  for (const RoutineHandle& handle : std::exchange(_rare->routines, {})) {
    if (handle.IsOfCurrent()) {
      _rare->routines.push_back(handle);
    } else {
      handle.Stop();
    }
  }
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
  auto& destroyed = GetRare().destroyed;
  if (!destroyed) destroyed.emplace();
  // A token first asked for after the component's end comes already cancelled.
  if (!IsAlive()) destroyed->Cancel();
  return destroyed->Token();
}

Component::Rare& Component::GetRare() {
  if (!_rare) _rare = std::make_unique<Rare>();
  return *_rare;
}

}  // namespace engine
