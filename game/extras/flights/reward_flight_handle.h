#pragma once

#include <functional>
#include <memory>

#include "engine/async/task_source.h"
#include "game/libs/prelude.h"

namespace pondero {

// Awaits, or cuts short, the flights of one call. Copies stand for the same flights.
class RewardFlightHandle {
 public:
  explicit RewardFlightHandle(std::function<void()> kill);
  // An empty handle has finished.
  RewardFlightHandle() : RewardFlightHandle(nullptr) { Finish(); }
  static RewardFlightHandle Completed() { return {}; }

  // Whoever waits goes on in a later frame, never inside the step that ended the flight.
  Task<> GetTask() const { return _state->completion.GetTask(); }
  bool IsDone() const { return _state->completion.IsDone(); }
  // Whether the first icon has set off.
  bool HasLeftSource() const { return _state->hasLeftSource; }
  // Ends the flights without landing; the counters show the full amounts at once.
  void Kill() const;

  void MarkLeftSource() const { _state->hasLeftSource = true; }
  void Finish() const;

 private:
  struct State {
    TaskSource<> completion{Resume::Deferred};
    std::function<void()> kill;
    bool hasLeftSource = false;
  };
  std::shared_ptr<State> _state;
};

}  // namespace pondero
