/*
 * Builds timed routines out of a few loops that wait a frame or a fixed step between passes. The
 * plain wait and the periodic routine both rest on RunInEveryUpdateForAWhileCoroutine, so its
 * order of counting, checking and acting decides their timing too. Routines without a living owner
 * run on a persistent host, which OnQuit keeps from being made anew while the application ends.
 */
#include "game/libs/tasks/coroutine_manager.h"

#include "engine/base/time.h"
#include "game/libs/tasks/persistent_component.h"

namespace pondero {
namespace {

struct Quitting {
  bool value = false;
};

bool Holds(const CoroutineManager::Condition& condition) { return condition && condition(); }
float Measure(const CoroutineManager::DeltaTime& delta) { return delta ? delta() : Time::Delta(); }

void RunIfGiven(const CoroutineManager::Action& action) {
  if (action) action();
}

}  // namespace

float TimeHelper::DeltaTimeFunc() { return Time::Delta(); }
float TimeHelper::UnscaledDeltaTimeFunc() { return Time::UnscaledDelta(); }
float TimeHelper::FixedDeltaTimeFunc() { return Time::kFixedStep; }

Ref<CoroutineManager> CoroutineManager::Instance() {
  // While quitting, this gives the host made earlier or an empty Ref, and creates nothing.
  if (Global<Quitting>().value) return ExistingPersistent<CoroutineManager>();
  return Persistent<CoroutineManager>("CoroutineManager");
}

void CoroutineManager::OnQuit() { Global<Quitting>().value = true; }

RoutineHandle StartCoroutine(Routine routine, const Ref<Component>& coroutineOwner) {
  const Ref<Component> host =
      coroutineOwner ? coroutineOwner : Ref<Component>(CoroutineManager::Instance());
  return host->StartRoutine(std::move(routine));
}

// A wait is a repetition whose action does nothing. It ends the same way whether time ran out or
// the condition held, so the awaiting routine cannot tell which.
Routine CoroutineManager::WaitForSecondsCoroutine(float duration, DeltaTime deltaTimeFunction,
                                                  Condition interruptCondition) {
  return RunInEveryUpdateForAWhileCoroutine(
      duration, [] {}, {}, std::move(interruptCondition), std::move(deltaTimeFunction));
}

Routine CoroutineManager::WaitForFramesCoroutine(int delayInFrames) {
  // With zero or a negative count the loop does not wait at all.
  for (int count = 0; count < delayInFrames; ++count) co_await NextFrame();
}

Routine CoroutineManager::RunDelayedCoroutine(float delayInSeconds, Action action,
                                              Condition interruptCondition,
                                              DeltaTime deltaTimeFunction) {
  co_await WaitForSecondsCoroutine(delayInSeconds, deltaTimeFunction, interruptCondition);
  RunIfGiven(action);
}

Routine CoroutineManager::RunDelayedInFramesCoroutine(Action action, int delayInFrames) {
  co_await WaitForFramesCoroutine(delayInFrames);
  RunIfGiven(action);
}

Routine CoroutineManager::LerpCoroutine(std::function<void(float)> lerpAction,
                                        Action completedAction, Condition interruptCondition,
                                        DeltaTime deltaTimeFunction, float durationInSeconds,
                                        bool useFixedUpdate) {
  if (!lerpAction) {
    Log::Error("LerpCoroutine --> lerpAction cannot be null!");
    co_return;
  }
  // The time counted has to match the step waited for below. A function given by the caller is
  // kept, even with fixed steps.
  if (!deltaTimeFunction && useFixedUpdate) deltaTimeFunction = TimeHelper::FixedDeltaTimeFunc;
  // A duration of zero or less starts at 1, which skips the loop and its division and goes
  // straight to the final value.
  float progress = durationInSeconds > 0 ? 0 : 1;
  while (progress < 1 && !Holds(interruptCondition)) {
    lerpAction(progress);
    // With a duration of 1 and frames of 0.25, the loop gives 0, 0.25, 0.5 and 0.75, and the line
    // after it gives the 1.
    progress += Measure(deltaTimeFunction) / durationInSeconds;
    co_await (useFixedUpdate ? NextFixedStep() : NextFrame());
  }
  // Progress may overshoot, say to 1.2, so the end value is given as a literal 1. An interruption
  // leaves progress below 1 and skips this.
  if (progress >= 1) lerpAction(1);
  RunIfGiven(completedAction);
}

Routine CoroutineManager::RunInEveryUpdateForAWhileCoroutine(float duration, Action actionToRepeat,
                                                             Action completedAction,
                                                             Condition interruptCondition,
                                                             DeltaTime deltaTimeFunction) {
  float elapsed = 0;
  do {
    // Time is counted before the action, so the current frame is included: a duration of 1 with
    // frames of 0.25 gives four actions, and completion comes a frame after the fourth. A duration
    // of zero still gives one action.
    elapsed += Measure(deltaTimeFunction);
    if (Holds(interruptCondition)) co_return;
    actionToRepeat();
    co_await NextFrame();
  } while (elapsed < duration);
  RunIfGiven(completedAction);
}

Routine CoroutineManager::RunPeriodicallyForAWhileCoroutine(
    float duration, float period, Action actionToRepeat, float firstTimeDelay,
    Action completedAction, Condition interruptCondition, DeltaTime deltaTimeFunction) {
  if (firstTimeDelay > 0) {
    co_await WaitForSecondsCoroutine(firstTimeDelay, deltaTimeFunction, interruptCondition);
  }
  float elapsed = 0;
  // Both functions refer to locals of this routine, which stay alive because it awaits the inner
  // routine that calls them. The total is kept here, across periods, as the inner routine counts
  // only its own.
  const Action count = [&] { elapsed += Measure(deltaTimeFunction); };
  const Condition isOver = [&] { return elapsed >= duration || Holds(interruptCondition); };
  do {
    actionToRepeat();
    if (Holds(interruptCondition)) co_return;
    // The end of the duration cuts a period short. With a duration of 1, a period of 0.75 and
    // frames of 0.25, the action runs at 0 and 0.75, and the second period stops once the total is
    // 1.
    co_await RunInEveryUpdateForAWhileCoroutine(period, count, {}, isOver, deltaTimeFunction);
  } while (elapsed < duration);
  RunIfGiven(completedAction);
}

Routine CoroutineManager::RunForeverInEveryUpdateCoroutine(Action actionToRepeat,
                                                           Action completedAction,
                                                           Condition interruptCondition) {
  // The condition is asked before each action, so one that holds from the start means no action,
  // yet completedAction still runs.
  while (!Holds(interruptCondition)) {
    actionToRepeat();
    co_await NextFrame();
  }
  RunIfGiven(completedAction);
}

}  // namespace pondero
