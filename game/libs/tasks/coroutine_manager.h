#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "game/libs/prelude.h"

namespace pondero {

// How many seconds the current frame counts for.
struct TimeHelper {
  static float DeltaTimeFunc();
  static float UnscaledDeltaTimeFunc();
  static float FixedDeltaTimeFunc();
};

// Ready-made routines, and a host for routines that belong to no object. A routine does nothing
// until it is started. An empty action is skipped, an empty condition never interrupts, and time is
// game time unless another function is given.
class CoroutineManager : public Component {
 public:
  using Action = std::function<void()>;
  using Condition = std::function<bool()>;
  using DeltaTime = std::function<float()>;

  // Made on first use, but not once the application is quitting.
  static Ref<CoroutineManager> Instance();

  // Takes at least a frame, unless interrupted.
  static Routine WaitForSecondsCoroutine(float duration, DeltaTime deltaTimeFunction = {},
                                         Condition interruptCondition = {});
  static Routine WaitForFramesCoroutine(int delayInFrames);

  // An interruption brings the action forward; it does not cancel it.
  static Routine RunDelayedCoroutine(float delayInSeconds, Action action,
                                     Condition interruptCondition = {},
                                     DeltaTime deltaTimeFunction = {});
  static Routine RunDelayedInFramesCoroutine(Action action, int delayInFrames);

  // Gives 0 at once, then rising values, then exactly 1. Interrupted, it completes without the 1.
  static Routine LerpCoroutine(std::function<void(float)> lerpAction, Action completedAction,
                               Condition interruptCondition, DeltaTime deltaTimeFunction,
                               float durationInSeconds, bool useFixedUpdate = false);

  // Interrupted, these two do not complete.
  static Routine RunInEveryUpdateForAWhileCoroutine(float duration, Action actionToRepeat,
                                                    Action completedAction = {},
                                                    Condition interruptCondition = {},
                                                    DeltaTime deltaTimeFunction = {});
  // The first delay does not count towards the duration.
  static Routine RunPeriodicallyForAWhileCoroutine(float duration, float period,
                                                   Action actionToRepeat, float firstTimeDelay = 0,
                                                   Action completedAction = {},
                                                   Condition interruptCondition = {},
                                                   DeltaTime deltaTimeFunction = {});

  // Completes when interrupted.
  static Routine RunForeverInEveryUpdateCoroutine(Action actionToRepeat,
                                                  Action completedAction = {},
                                                  Condition interruptCondition = {});

  void OnQuit() override;
};

// Starts a routine on its owner or, if that is gone, on the host, where it outlives scenes.
RoutineHandle StartCoroutine(Routine routine, const Ref<Component>& coroutineOwner = {});
inline void StopCoroutine(const RoutineHandle& handle) { handle.Stop(); }

}  // namespace pondero
