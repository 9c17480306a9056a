#pragma once

#include <functional>

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "game/libs/prelude.h"

namespace pondero {

// The cash link's own pump on the main thread: actions posted from other threads, one tick a
// second while the manager wants it, and the news of the game coming back to the front.
class CashLinkRunner final : public Component {
 public:
  static constexpr double PeriodicIntervalSeconds = 1;

  static void Bootstrap(std::function<void()> onResumed);
  static void Teardown();
  // On the main thread (or before it is known) the action runs at once.
  static void Post(std::function<void()> action);
  // Always at the next pump.
  static void Defer(std::function<void()> action);
  static void SetPeriodic(std::function<void()> tick);
  static bool HasPeriodic();
  static size_t PendingCount();
  static void SimulatePause(bool paused);
  // Raised when the game comes back to the front, after the manager has heard of it.
  static Event<>& Resumed();
  // One pump, with the seconds since the last; the frame's is capped at the interval.
  static void Pump(double elapsedSeconds);

  void Update() override;
  void OnPause(bool paused) override { SimulatePause(paused); }
};

}  // namespace pondero
