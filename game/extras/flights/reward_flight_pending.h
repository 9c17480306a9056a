#pragma once

#include "engine/base/event.h"
#include "game/extras/flights/reward_kind.h"

namespace pondero {

// The amounts that are credited but still in the air. A counter listens to Changed and draws
// Shown(kind, actual), and so counts up as the icons land.
class RewardFlightPending {
 public:
  // One counter's failure stops neither the other counters nor the flight.
  struct ChangeEvent : Event<RewardKind> {
    void operator()(RewardKind kind) const;
  };
  static inline ChangeEvent Changed;

  static int Get(RewardKind kind);
  // Both ignore an amount that is not positive.
  static void Add(RewardKind kind, int amount);
  static void Release(RewardKind kind, int amount);

  static int Shown(RewardKind kind, int actual) { return Shown(actual, Get(kind)); }
  static int Shown(int actual, int pending);
};

}  // namespace pondero
