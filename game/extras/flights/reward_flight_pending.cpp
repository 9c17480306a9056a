/*
 * Keeps one global amount for each kind and raises Changed after Add or Release has stored the new
 * one, so a listener that asks Get reads the current value.
 */
#include "game/extras/flights/reward_flight_pending.h"

#include <algorithm>
#include <limits>
#include <map>

#include "engine/base/global.h"

namespace pondero {
namespace {

struct InFlight {
  std::map<RewardKind, int> amounts;
};

// Looking up a kind for the first time creates its entry at 0.
int& AmountOf(RewardKind kind) { return Global<InFlight>().amounts[kind]; }

}  // namespace

void RewardFlightPending::ChangeEvent::operator()(RewardKind kind) const {
  const auto render = [kind](engine::detail::Listener& counter) {
    try {
      static_cast<engine::detail::TypedListener<RewardKind>&>(counter).Call(kind);
    } catch (const std::exception& error) {
      Log::Error("A {} counter failed to render its amount in the air: {}", kind, error.what());
    }
  };
  CallAll(render, false);
}

int RewardFlightPending::Get(RewardKind kind) { return AmountOf(kind); }

void RewardFlightPending::Add(RewardKind kind, int amount) {
  if (amount <= 0) return;
  // Stops at the largest int instead of overflowing.
  AmountOf(kind) += std::min(amount, std::numeric_limits<int>::max() - Get(kind));
  Changed(kind);
}

void RewardFlightPending::Release(RewardKind kind, int amount) {
  if (amount <= 0) return;
  // Shown serves as a subtraction that stops at 0: releasing 8 of 5 leaves 0, not -3.
  AmountOf(kind) = Shown(Get(kind), amount);
  Changed(kind);
}

int RewardFlightPending::Shown(int actual, int pending) {
  const int held = std::max(0, pending);
  return actual > held ? actual - held : 0;
}

}  // namespace pondero
