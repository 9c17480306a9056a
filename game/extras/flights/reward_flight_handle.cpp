/*
 * Ends the flights of a call through state that all copies of the handle share.
 */
#include "game/extras/flights/reward_flight_handle.h"

#include "engine/base/scope_exit.h"

namespace pondero {

RewardFlightHandle::RewardFlightHandle(std::function<void()> kill)
    : _state(std::make_shared<State>()) {
  _state->kill = std::move(kill);
}

void RewardFlightHandle::Kill() const {
  // Finishes even if `kill` throws, and its copy of the handle keeps the state alive meanwhile.
  const ScopeExit finish([self = *this] { self.Finish(); });
  // Emptied before the call, so a nested Kill does not run it again.
  if (const auto kill = std::exchange(_state->kill, nullptr)) kill();
}

void RewardFlightHandle::Finish() const {
  _state->kill = nullptr;
  MarkLeftSource();
  _state->completion.TrySetResult();
}

}  // namespace pondero
